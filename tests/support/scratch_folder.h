#pragma once
// A fresh folder of its own for a test, removed with everything in it. Each one has a unique
// name, so tests that run at the same time (ctest -j) never share files.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

class TScratchFolder {
 public:
  TScratchFolder() {
    std::string pattern = ::testing::TempDir() + "pf-test-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a scratch folder");
    Folder = pattern;
  }
  ~TScratchFolder() {
    std::error_code ignored;
    // Tests may leave the folder unwritable; removing needs the write bit back.
    std::filesystem::permissions(Folder, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(Folder, ignored);
  }
  TScratchFolder(const TScratchFolder&) = delete;
  TScratchFolder& operator=(const TScratchFolder&) = delete;

  const std::string& Path() const { return Folder; }
  std::string File(const std::string& Name) const { return Folder + "/" + Name; }
  // The names of all entries, hidden ones included, sorted.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Folder))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::string Folder;
};
