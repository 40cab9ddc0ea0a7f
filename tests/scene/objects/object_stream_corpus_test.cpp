// Replays the scene object loader's fuzz corpus, so that every input that once found a fault
// stays fixed.

#include "fuzz/fuzz_object_entries.h"
#include "support/corpus_replay.h"

TEST(FuzzCorpus, ObjectLoaderHandlesEveryCorpusFile) {
  ReplayCorpus("fuzz_object_stream", lx::detail::FuzzObjectStreamEntry);
}
