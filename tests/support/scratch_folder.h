#pragma once
// A fresh folder of its own for a test, removed with everything in it. Each one has a unique
// name, so tests that run at the same time (ctest -j) never share files.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

class TTestFolder {
 public:
  TTestFolder() {
    std::string pattern = ::testing::TempDir() + "pf-test-XXXXXX";
    if (mkdtemp(pattern.data())) Folder = pattern;
    EXPECT_FALSE(Folder.empty()) << "cannot create a scratch folder";
  }
  ~TTestFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(Folder, ignored);
  }
  TTestFolder(const TTestFolder&) = delete;
  TTestFolder& operator=(const TTestFolder&) = delete;

  const std::string& Path() const { return Folder; }
  std::string File(const std::string& Name) const { return Folder + "/" + Name; }

 private:
  std::string Folder;
};
