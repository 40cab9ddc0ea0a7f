// Replays the fuzzers' corpus through the same entry points, so that every input that once
// found a fault stays fixed.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "fuzz/fuzz_entries.h"

namespace {

void ReplayCorpus(const std::string& Target, void (*Entry)(std::string_view)) {
  const std::filesystem::path dir = std::filesystem::path(PF_SOURCE_DIR) / "fuzz/corpus" / Target;
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    EXPECT_NO_THROW(Entry(ReadFileBytes(entry.path().string()))) << entry.path();
    ++files;
  }
  EXPECT_GT(files, 0) << "no corpus in " << dir;
}

}  // namespace

TEST(FuzzCorpus, TextToBinaryHandlesEveryCorpusFile) {
  ReplayCorpus("fuzz_text_to_binary", lx::detail::FuzzTextToBinaryEntry);
}

TEST(FuzzCorpus, BinaryToTextHandlesEveryCorpusFile) {
  ReplayCorpus("fuzz_binary_to_text", lx::detail::FuzzBinaryToTextEntry);
}
