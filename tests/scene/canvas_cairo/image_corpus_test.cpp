// Replays the image decoding fuzzer's corpus through its entry point, so that every input
// that once found a fault stays fixed.

#include <gtest/gtest.h>

#include <filesystem>

#include "fuzz/fuzz_image_entries.h"

TEST(FuzzCorpus, ImageDecodingHandlesEveryCorpusFile) {
  const std::filesystem::path dir =
      std::filesystem::path(PF_SOURCE_DIR) / "fuzz/corpus/fuzz_image_decode";
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    EXPECT_NO_THROW(lx::detail::FuzzImageEntry(ReadFileBytes(entry.path().string())))
        << entry.path();
    ++files;
  }
  EXPECT_GT(files, 0) << "no corpus in " << dir;
}
