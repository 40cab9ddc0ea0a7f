#include <gtest/gtest.h>

#include "fuzz/fuzz_object_entries.h"
#include "fuzz/fuzz_path_entries.h"
#include "support/corpus_replay.h"

TEST(FuzzCorpus, PathDataHandlesEveryCorpusFile) {
  ReplayCorpus("fuzz_path_text", lx::detail::FuzzPathEntry);
}

TEST(FuzzCorpus, ObjectLoaderHandlesEveryCorpusFile) {
  ReplayCorpus("fuzz_object_stream", lx::detail::FuzzObjectStreamEntry);
}
