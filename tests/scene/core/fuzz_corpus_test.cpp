#include <gtest/gtest.h>

#include "fuzz/fuzz_path_entries.h"
#include "support/corpus_replay.h"

TEST(FuzzCorpus, PathDataHandlesEveryCorpusFile) {
  ReplayCorpus("fuzz_path_text", lx::detail::FuzzPathEntry);
}
