// Replays the icon checker fuzzer's corpus, so that every input that once found a fault stays
// fixed.

#include "fuzz/fuzz_icon_check_entries.h"
#include "support/corpus_replay.h"

TEST(FuzzCorpus, IconCheckHandlesEveryCorpusFile) {
  ReplayCorpus("fuzz_icon_check", lx::detail::FuzzIconCheckEntry);
}
