#include <gtest/gtest.h>

#include <clocale>

int main(int argc, char** argv) {
  // Run under the user's locale, as the application does, so that any code that
  // leans on the C locale for number text shows up as a failure.
  std::setlocale(LC_ALL, "");
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
