// Replays the fuzzers' corpus through the same entry points, so that every input that once
// found a fault stays fixed.

#include <gtest/gtest.h>

#include "fuzz/fuzz_entries.h"
#include "support/corpus_replay.h"

TEST(FuzzCorpus, TextToBinaryHandlesEveryCorpusFile) {
  ReplayCorpus("fuzz_text_to_binary", lx::detail::FuzzTextToBinaryEntry);
}

TEST(FuzzCorpus, BinaryToTextHandlesEveryCorpusFile) {
  ReplayCorpus("fuzz_binary_to_text", lx::detail::FuzzBinaryToTextEntry);
}
