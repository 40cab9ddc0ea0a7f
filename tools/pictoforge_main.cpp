#include <cstdio>

int main() {
  std::printf("Pictoforge %s\n", PF_VERSION);
  return 0;
}
