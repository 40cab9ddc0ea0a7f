// Replays the style package fuzzer's corpus, so that every input that once found a fault
// stays fixed.

#include "fuzz/fuzz_style_entries.h"
#include "support/corpus_replay.h"

TEST(FuzzCorpus, StylePackageReadingHandlesEveryCorpusFile) {
  ReplayCorpus("fuzz_style_package", lx::detail::FuzzStylePackageEntry);
}
