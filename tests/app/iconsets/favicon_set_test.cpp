// convert --format favicon: a web site's icons, read back by Pillow and icotool, the manifest
// judged by a JSON schema written from the web app manifest's documentation.

#include <gtest/gtest.h>

#include <filesystem>

#include "../batch_fixture.h"

namespace {

using icontest::ReadFile;
using icontest::RunTool;
using icontest::TToolResult;

// Every icon the manifest names, as Pillow opens it: "src sizes purpose: WxH, alpha LOW-HIGH".
const char* const ManifestReader = R"(
import json, os, sys
import jsonschema
from PIL import Image
folder, schema = sys.argv[1], sys.argv[2]
manifest = json.load(open(os.path.join(folder, 'site.webmanifest')))
jsonschema.validate(manifest, json.load(open(schema)))
for icon in manifest['icons']:
    image = Image.open(os.path.join(folder, icon['src'])).convert('RGBA')
    low, high = image.getextrema()[3]
    print('%s %s %s: %dx%d, alpha %d-%d' % (icon['src'], icon['sizes'], icon['purpose'],
          image.size[0], image.size[1], low, high))
)";

// The picture's opacity and colour at a few points: "WxH alpha LOW-HIGH, (x,y)=RGBA...".
const char* const PictureReader = R"(
import sys
from PIL import Image
image = Image.open(sys.argv[1]).convert('RGBA')
points = [tuple(int(v) for v in p.split(',')) for p in sys.argv[2:]]
low, high = image.getextrema()[3]
print('%dx%d alpha %d-%d' % (image.size[0], image.size[1], low, high),
      ' '.join('%s' % (image.getpixel(p),) for p in points))
)";

// Every test converts the same 200-pixel logo into the Site folder, using --format favicon.
class FaviconSet : public BatchCommand {
 protected:
  // A blue disc on transparency, filling its 200-pixel square: a simple logo.
  void SetUp() override {
    BatchCommand::SetUp();
    Logo = Folder.File("logo.png");
    // The circle has its centre at (100, 100) and passes through (100, 1). Its radius is 99, so
    // the disc spans pixels 1 to 199.
    ASSERT_EQ(RunTool({"convert", "-size", "200x200", "xc:none", "-fill", "#1565C0", "-draw",
                       "circle 100,100 100,1", Logo})
                  .ExitCode,
              0);
  }
  std::string Logo;
  // This initialiser runs at construction, before SetUp, and relies on Folder already being usable
  // then.
  std::string Site = Folder.File("site");
};

TEST_F(FaviconSet, WritesEveryFileAndPrintsTheLinksForThePage) {
  const TToolResult convert = Run({"convert", Logo, "--output-dir", Site, "--format", "favicon"});
  ASSERT_EQ(convert.ExitCode, 0) << convert.Errors;
  EXPECT_EQ(convert.Output,
            "<link rel=\"icon\" href=\"/favicon.ico\" sizes=\"16x16 32x32 48x48\">\n"
            "<link rel=\"apple-touch-icon\" href=\"/apple-touch-icon.png\">\n"
            "<link rel=\"manifest\" href=\"/site.webmanifest\">\n");
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(Site))
    files.push_back(entry.path().filename().string());
  // directory_iterator gives no fixed order, so the names are sorted before the comparison.
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"apple-touch-icon.png", "favicon.ico", "icon-192.png",
                                             "icon-512.png", "icon-maskable-512.png",
                                             "site.webmanifest"}));
  // The tool's own check command must accept the icon it has just written.
  const TToolResult check = Run({"check", Site + "/favicon.ico"});
  EXPECT_EQ(check.ExitCode, 0) << check.Output;
}

TEST_F(FaviconSet, FaviconIcoIsSmallAndEveryImageAPng) {
  ASSERT_EQ(Run({"convert", Logo, "--output-dir", Site, "--format", "favicon"}).ExitCode, 0);
  const std::string ico = ReadFile(Site + "/favicon.ico");
  EXPECT_LE(ico.size(), 15u * 1024);
  // An ICO file starts with a 6-byte header, and its 16-bit image count sits at offset 4. Each
  // 16-byte directory entry holds the image's data offset at byte 12, so the first entry's offset
  // is at byte 6 + 12 = 18.
  ASSERT_EQ(icontest::LE16(ico, 4), 3u);
  for (size_t i = 0; i < 3; ++i)
    EXPECT_EQ(ico.substr(icontest::LE32(ico, 6 + 16 * i + 12), 4), "\x89PNG") << i;
  if (icontest::HaveTool("icotool")) {
    const TToolResult list = RunTool({"icotool", "-l", Site + "/favicon.ico"});
    // icotool lists the images in directory order: 32, 48, then 16.
    EXPECT_EQ(list.Output,
              "--icon --index=1 --width=32 --height=32 --bit-depth=32 --palette-size=0\n"
              "--icon --index=2 --width=48 --height=48 --bit-depth=32 --palette-size=0\n"
              "--icon --index=3 --width=16 --height=16 --bit-depth=32 --palette-size=0\n");
  }
  // The skip comes after the size, header and icotool checks, so those still run when Pillow is
  // missing.
  SKIP_WITHOUT_PILLOW();
  const TToolResult read = icontest::PillowDecode(Site + "/favicon.ico", Folder.Path());
  EXPECT_EQ(read.Output, "16 16\n32 32\n48 48\n");
}

TEST_F(FaviconSet, ManifestNamesEveryIconWithItsTrueSizeAndPurpose) {
  SKIP_WITHOUT_PILLOW();
  if (!icontest::HavePythonModule("jsonschema"))
    GTEST_SKIP() << "python3-jsonschema is not installed; skipping";
  ASSERT_EQ(Run({"convert", Logo, "--output-dir", Site, "--format", "favicon"}).ExitCode, 0);
  const TToolResult read = RunTool({icontest::kPython, "-c", ManifestReader, Site,
                                    PF_SOURCE_DIR "/tests/app/iconsets/web_manifest.schema.json"});
  ASSERT_EQ(read.ExitCode, 0) << read.Errors;
  // The two "any" icons keep the logo's transparency and show alpha from 0 to 255. The maskable
  // icon is fully opaque.
  EXPECT_EQ(read.Output,
            "icon-192.png 192x192 any: 192x192, alpha 0-255\n"
            "icon-512.png 512x512 any: 512x512, alpha 0-255\n"
            "icon-maskable-512.png 512x512 maskable: 512x512, alpha 255-255\n");
}

TEST_F(FaviconSet, OpaqueIconsLieOnWhiteAndTheMaskableOneInsideItsSafeZone) {
  SKIP_WITHOUT_PILLOW();
  ASSERT_EQ(Run({"convert", Logo, "--output-dir", Site, "--format", "favicon"}).ExitCode, 0);
  const TToolResult touch = RunTool(
      {icontest::kPython, "-c", PictureReader, Site + "/apple-touch-icon.png", "0,0", "90,90"});
  // Corner (0, 0) shows the white background. The centre (90, 90) shows the logo's #1565C0, which
  // is (21, 101, 192).
  EXPECT_EQ(touch.Output, "180x180 alpha 255-255 (255, 255, 255, 255) (21, 101, 192, 255)\n");
  // The disc is 288 pixels across, centred: inside the circle of 80 % of 512 (radius 204.8)
  // even at its square's corners (112, 112); white beyond.
  const TToolResult maskable =
      RunTool({icontest::kPython, "-c", PictureReader, Site + "/icon-maskable-512.png", "256,256",
               "256,120", "256,108", "120,256", "110,256", "0,0"});
  // The disc has radius 144 around 256, so its edge is at 112. Point (256, 120) is 136 from the
  // centre and inside the disc. Points (256, 108) and (110, 256) are 148 and 146 away, so they are
  // white.
  EXPECT_EQ(maskable.Output,
            "512x512 alpha 255-255 (21, 101, 192, 255) (21, 101, 192, 255) (255, 255, 255, 255) "
            "(21, 101, 192, 255) (255, 255, 255, 255) (255, 255, 255, 255)\n");
}

TEST_F(FaviconSet, OpaqueIconsTakeTheBackgroundColourGiven) {
  SKIP_WITHOUT_PILLOW();
  // The background #102030 should read back as (16, 32, 48) in every corner pixel of the opaque
  // icons.
  ASSERT_EQ(
      Run({"convert", Logo, "--output-dir", Site, "--format", "favicon", "--background", "#102030"})
          .ExitCode,
      0);
  const TToolResult touch =
      RunTool({icontest::kPython, "-c", PictureReader, Site + "/apple-touch-icon.png", "0,0"});
  EXPECT_EQ(touch.Output, "180x180 alpha 255-255 (16, 32, 48, 255)\n");
  const TToolResult maskable =
      RunTool({icontest::kPython, "-c", PictureReader, Site + "/icon-maskable-512.png", "0,0"});
  EXPECT_EQ(maskable.Output, "512x512 alpha 255-255 (16, 32, 48, 255)\n");
}

TEST_F(FaviconSet, AFaviconSetIsAFolderForOnePicture) {
  // Each invalid invocation is paired with a phrase its error output must contain. The three cases
  // are -o instead of a folder, two pictures into one site, and explicit sizes.
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"convert", Logo, "-o", Folder.File("x"), "--format", "favicon"},
       "favicon writes a folder: give --output-dir"},
      {{"convert", Logo, Picture, "--output-dir", Site, "--format", "favicon"}, "would overwrite"},
      {{"convert", Logo, "--output-dir", Site, "--format", "favicon", "--sizes", "16"},
       "the sizes of favicon are fixed"},
  };
  for (const auto& [arguments, message] : cases) {
    const TToolResult result = Run(arguments);
    // Every case must end with exit code 1. The expected phrase is printed when this check fails.
    EXPECT_EQ(result.ExitCode, 1) << message;
    EXPECT_NE(result.Errors.find(message), std::string::npos) << result.Errors;
  }
}

}  // namespace
