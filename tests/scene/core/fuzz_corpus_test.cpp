#include <gtest/gtest.h>

#include <memory>

#include "fuzz/fuzz_path_entries.h"
#include "runtime/stream.h"
#include "scene/core/brush.h"
#include "scene/core/brush_object.h"
#include "scene/core/filter.h"
#include "scene/core/object.h"
#include "scene/core/scene_classes.h"
#include "support/corpus_replay.h"

TEST(FuzzCorpus, PathDataHandlesEveryCorpusFile) {
  ReplayCorpus("fuzz_path_text", lx::detail::FuzzPathEntry);
}

// Found by the object stream fuzzer when it linked only this layer: a bitmap brush whose
// picture the stream never had. Writing it back needs no image filter, and no picture
// appears that was not there.
TEST(FuzzCorpus, BitmapBrushWithoutPictureRoundTripsWithoutAnImageFilter) {
  ASSERT_FALSE(HasDefaultFilterClass());
  RegisterCoreSceneClasses();
  TMemoryStream in{ReadFileBytes(PF_SOURCE_DIR "/fuzz/corpus/fuzz_object_stream/"
                                               "brush_bitmap_style_without_picture.bin")};
  std::unique_ptr<TlxObject> loaded(CreateObjectFromBinStream(nullptr, in));
  ASSERT_NE(loaded, nullptr);
  TMemoryStream out;
  ASSERT_NO_THROW(loaded->SaveToBinStream(out));
  EXPECT_EQ(out.Bytes().find("PNG"), std::string::npos);
  out.SetPosition(0);
  std::unique_ptr<TlxObject> reloaded(CreateObjectFromBinStream(nullptr, out));
  auto* brush = dynamic_cast<TlxBrushObject*>(reloaded.get());
  ASSERT_NE(brush, nullptr);
  EXPECT_EQ(brush->Brush()->Style(), lxBrushBitmap);
  EXPECT_EQ(brush->Brush()->Bitmap()->Bitmap()->Width(), 0);
}
