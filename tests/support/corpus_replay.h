#pragma once
// Replays a fuzzer's corpus through its entry point, so that every input that once found a
// fault stays fixed.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "runtime/stream.h"

template <class Entry>
void ReplayCorpus(const std::string& Target, Entry&& Run) {
  const std::filesystem::path dir = std::filesystem::path(PF_SOURCE_DIR) / "fuzz/corpus" / Target;
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    EXPECT_NO_THROW(Run(ReadFileBytes(entry.path().string()))) << entry.path();
    ++files;
  }
  EXPECT_GT(files, 0) << "no corpus in " << dir;
}
