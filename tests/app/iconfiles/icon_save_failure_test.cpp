// Saves that cannot complete leave the file that was there and tell the caller.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "app/iconfiles/icns_writer.h"
#include "app/iconfiles/ico_writer.h"
#include "icon_file_support.h"
#include "runtime/exceptions.h"
#include "scene/canvas_cairo/filter_pixbuf.h"
#include "scene/core/filter.h"

using namespace icontest;

namespace {

using TSave = void (*)(TlxBitmap& Image, const std::string& FileName);

// Name becomes the test-name suffix through the instantiation lambda. Save adapts each writer to
// one signature, so the same two tests run for both formats.
struct TWriterCase {
  const char* Name;
  TSave Save;
};

// The same bitmap is passed for each of the six image arguments.
void SaveIco(TlxBitmap& Image, const std::string& FileName) {
  SaveIcoFile(Image, Image, Image, Image, Image, Image, FileName);
}

// The same bitmap is passed for each of the five image arguments.
void SaveIcns(TlxBitmap& Image, const std::string& FileName) {
  SaveIcnsFile(Image, Image, Image, Image, Image, FileName);
}

class IconSaveFailure : public ::testing::TestWithParam<TWriterCase> {
 protected:
  // Each test starts with an existing target file. Afterwards, that file either still says "the
  // old icon" or has been replaced.
  IconSaveFailure() { WriteFile(Target, "the old icon"); }

  std::unique_ptr<TlxBitmap> Image = PatternBitmap(64);
  TScratchFolder Folder;
  // Members are built in declaration order, so Folder exists before File is called. Target also
  // exists before the constructor body writes to it.
  const std::string Target = Folder.File("icon");
};

TEST_P(IconSaveFailure, UnwritableFolderRaisesAndKeepsTheOldFile) {
  // With 0555 nothing can be created in the folder, so a save that writes a new file there must
  // fail.
  chmod(Folder.Path().c_str(), 0555);
  const int outcome = RunInChild(
      [&] { return OutcomeOf<EFCreateError>([&] { GetParam().Save(*Image, Target); }); }, true);
  // Write access is restored before any check. The scratch folder can then be emptied even when an
  // expectation fails.
  chmod(Folder.Path().c_str(), 0700);
  EXPECT_EQ(outcome, 1) << "0: saved, 1: EFCreateError, 2: another error, 100: setuid failed";
  EXPECT_EQ(ReadFile(Target), "the old icon");
  // Only "icon" may remain, so a failed save must leave no partly written file beside it.
  EXPECT_EQ(Folder.Entries(), std::vector<std::string>{"icon"});
}

TEST_P(IconSaveFailure, SuccessfulSaveReplacesTheOldFileWhole) {
  GetParam().Save(*Image, Target);
  EXPECT_NE(ReadFile(Target).substr(0, 4), "the ");
  EXPECT_EQ(Folder.Entries(), std::vector<std::string>{"icon"});
}

INSTANTIATE_TEST_SUITE_P(Writers, IconSaveFailure,
                         ::testing::Values(TWriterCase{"Ico", SaveIco},
                                           TWriterCase{"Icns", SaveIcns}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// An image filter whose encoder produces nothing, as one without a PNG encoder would.
class TFilterWithoutEncoder : public TlxFilterPixbuf {
 public:
  static std::unique_ptr<TlxFilter> Create() { return std::make_unique<TFilterWithoutEncoder>(); }
  bool SaveToStream(TStream&, TlxBitmap&, const std::string&, const std::string&) override {
    return false;
  }
};

TEST(SaveIcoFile, MissingPngRaisesInsteadOfWritingABrokenIcon) {
  TScratchFolder folder;
  const std::string target = folder.File("icon.ico");
  WriteFile(target, "the old icon");
  auto image = PatternBitmap(16);
  // EXPECT_THROW catches whatever is thrown and the test continues. The default filter is
  // therefore restored on the next line, even if the expectation fails.
  SetDefaultFilterClass(TFilterWithoutEncoder::Create);
  EXPECT_THROW(SaveIco(*image, target), EWriteError);
  SetDefaultFilterClass(TlxFilterPixbuf::Create);
  EXPECT_EQ(ReadFile(target), "the old icon");
}

}  // namespace
