// convert --format iconset and appiconset: the folders iconutil and Xcode read, checked by
// Apple's naming rules, a JSON schema written from Apple's asset catalogue reference and
// Pillow.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "../batch_fixture.h"

namespace {

using icontest::RunTool;
using icontest::TToolResult;

// Every PNG of a folder as Pillow opens it: "NAME WxH MODE", sorted by name.
const char* const FolderReader = R"(
import os, sys
from PIL import Image
folder = sys.argv[1]
for name in sorted(os.listdir(folder)):
    if name.endswith('.png'):
        image = Image.open(os.path.join(folder, name))
        print(name, '%dx%d' % image.size, image.mode)
)";

// Each image Contents.json names, after the schema check: "idiom size scale: WxH MODE".
const char* const ContentsReader = R"(
import json, os, sys
import jsonschema
from PIL import Image
folder, schema = sys.argv[1], sys.argv[2]
contents = json.load(open(os.path.join(folder, 'Contents.json')))
jsonschema.validate(contents, json.load(open(schema)))
for entry in contents['images']:
    image = Image.open(os.path.join(folder, entry['filename']))
    points = float(entry['size'].split('x')[0])
    expected = int(points * int(entry['scale'][0]))
    print(entry['idiom'], entry['size'], entry['scale'], 'ok' if image.size == (expected, expected)
          else 'wrong %dx%d' % image.size, image.mode)
)";

TEST_F(BatchCommand, AnIconsetHasApplesNamesAndSizesForIconutil) {
  SKIP_WITHOUT_PILLOW();
  const std::string out = Folder.File("out");
  ASSERT_EQ(Run({"convert", Picture, "--output-dir", out, "--format", "iconset", "--name", "App"})
                .ExitCode,
            0);
  const TToolResult read = RunTool({icontest::kPython, "-c", FolderReader, out + "/App.iconset"});
  ASSERT_EQ(read.ExitCode, 0) << read.Errors;
  EXPECT_EQ(read.Output,
            "icon_128x128.png 128x128 RGBA\n"
            "icon_128x128@2x.png 256x256 RGBA\n"
            "icon_16x16.png 16x16 RGBA\n"
            "icon_16x16@2x.png 32x32 RGBA\n"
            "icon_256x256.png 256x256 RGBA\n"
            "icon_256x256@2x.png 512x512 RGBA\n"
            "icon_32x32.png 32x32 RGBA\n"
            "icon_32x32@2x.png 64x64 RGBA\n"
            "icon_512x512.png 512x512 RGBA\n"
            "icon_512x512@2x.png 1024x1024 RGBA\n");
  // iconutil's rule: icon_<points>x<points>[@2x].png for the point sizes it knows, nothing else.
  const std::regex rule(R"(icon_(16|32|128|256|512)x\1(@2x)?\.png)");
  for (const auto& entry : std::filesystem::directory_iterator(out + "/App.iconset"))
    EXPECT_TRUE(std::regex_match(entry.path().filename().string(), rule)) << entry.path();
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out),
                          std::filesystem::directory_iterator()),
            1);
}

TEST_F(BatchCommand, AnAppIconSetNamesEveryImageAndItsIosIconHasNoAlpha) {
  SKIP_WITHOUT_PILLOW();
  if (!icontest::HavePythonModule("jsonschema"))
    GTEST_SKIP() << "python3-jsonschema is not installed; skipping";
  // A picture with transparency: the iOS icon must still come out opaque.
  const std::string logo = Folder.File("logo.png");
  ASSERT_EQ(RunTool({"convert", "-size", "300x300", "xc:none", "-fill", "#FF0000", "-draw",
                     "circle 150,150 150,40", logo})
                .ExitCode,
            0);
  const std::string out = Folder.File("Assets.xcassets");
  ASSERT_EQ(Run({"convert", logo, "--output-dir", out, "--format", "appiconset"}).ExitCode, 0);
  const std::string set = out + "/AppIcon.appiconset";
  const TToolResult read = RunTool({icontest::kPython, "-c", ContentsReader, set,
                                    PF_SOURCE_DIR "/tests/app/iconsets/app_icon_set.schema.json"});
  ASSERT_EQ(read.ExitCode, 0) << read.Errors;
  EXPECT_EQ(read.Output,
            "universal 1024x1024 1x ok RGB\n"
            "mac 16x16 1x ok RGBA\n"
            "mac 16x16 2x ok RGBA\n"
            "mac 32x32 1x ok RGBA\n"
            "mac 32x32 2x ok RGBA\n"
            "mac 128x128 1x ok RGBA\n"
            "mac 128x128 2x ok RGBA\n"
            "mac 256x256 1x ok RGBA\n"
            "mac 256x256 2x ok RGBA\n"
            "mac 512x512 1x ok RGBA\n"
            "mac 512x512 2x ok RGBA\n");
  // Outside the disc the iOS icon shows the white background; inside, the picture.
  const TToolResult pixels = RunTool({"convert", set + "/icon_ios_1024.png", "-format",
                                      "%[pixel:p{10,10}] %[pixel:p{512,512}] %[opaque]", "info:"});
  EXPECT_EQ(pixels.Output, "srgb(255,255,255) srgb(255,0,0) true");
}

}  // namespace
