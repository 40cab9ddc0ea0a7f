#include <gtest/gtest.h>

#include <clocale>

// Fontconfig (under Pango) keeps its configuration and font caches for the whole process and
// frees them only when asked to; LeakSanitizer would report them at exit.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

int main(int argc, char** argv) {
  // Run under the user's locale, as the application does, so that any code that
  // leans on the C locale for number text shows up as a failure.
  std::setlocale(LC_ALL, "");
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
