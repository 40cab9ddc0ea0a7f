// The icon checker against our own files and against damaged ones, one kind of damage each.

#include "app/iconfiles/icon_check.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/iconfiles/icns_writer.h"
#include "app/iconfiles/ico_writer.h"
#include "icon_file_support.h"
#include "runtime/stream.h"
#include "scene/core/bitmap.h"
#include "scene/core/filter.h"
#include "support/hostile_pictures.h"

using namespace icontest;
using lx::detail::TCheckedEntry;
using lx::detail::TIconCheck;

namespace {

// Writes the low Count bytes of Value least significant first, over the Count bytes at At, so a
// field inside the file is changed in place; e.g. Value 4200 (0x1068) with Count 4 writes 68 10 00
// 00.
void PutLE(std::string& Bytes, size_t At, uint32_t Value, int Count) {
  std::string encoded;
  for (int i = 0; i < Count; ++i)
    encoded += static_cast<char>(Value >> (8 * i));
  Bytes.replace(At, encoded.size(), encoded);
}

// Most significant byte first, as icns length fields are stored; e.g. 264 gives 00 00 01 08.
std::string BE32Text(uint32_t Value) {
  return {static_cast<char>(Value >> 24), static_cast<char>(Value >> 16),
          static_cast<char>(Value >> 8), static_cast<char>(Value)};
}

// A Mac icon file of the given elements, every length right unless a test breaks it.
std::string Icns(const std::vector<std::pair<std::string, std::string>>& Elements) {
  std::string body;
  for (const auto& [type, data] : Elements)
    body += type + BE32Text(static_cast<uint32_t>(8 + data.size())) + data;
  return "icns" + BE32Text(static_cast<uint32_t>(8 + body.size())) + body;
}

std::string Png(int Size) {
  TMemoryStream png;
  // A failed save is reported as a test failure, but the bytes are still returned so the caller
  // goes on.
  EXPECT_TRUE(CreateDefaultFilter()->SaveToStream(png, *PatternBitmap(Size), "png", ""));
  return png.Bytes();
}

// All problems of a check, each prefixed by the entry it belongs to.
std::vector<std::string> Problems(const TIconCheck& Check) {
  // File-wide problems stay unprefixed; entry problems become "Name: problem", the form the
  // expected strings below are written in.
  std::vector<std::string> all = Check.Problems;
  for (const TCheckedEntry& entry : Check.Entries)
    for (const std::string& problem : entry.Problems)
      all.push_back(entry.Name + ": " + problem);
  return all;
}

std::string Joined(const std::vector<std::string>& Lines) {
  std::string text;
  for (const std::string& line : Lines)
    text += line + "\n";
  return text;
}

// Builds our own .ico and .icns once for the whole suite; every test and damage works on a copy,
// since the damage functions take the file by value.
class IconCheck : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::vector<std::unique_ptr<TlxBitmap>> b;
    for (const int size : {16, 32, 48, 64, 128, 256})
      b.push_back(PatternBitmap(size, size, 200));
    b[0]->Clear(0);  // fully transparent: the mask is all set
    TMemoryStream ico;
    SaveIcoToStream(*b[0], *b[1], *b[2], *b[3], *b[4], *b[5], ico);
    OurIco = new std::string(ico.Bytes());
    // Only the 16, 32, 48, 128 and 256 pixel bitmaps go into the icns; the 64 pixel one is left
    // out, which gives the nine elements expected below.
    OurIcns = new std::string(
        lx::detail::BuildIcns({b[0].get(), b[1].get(), b[2].get(), b[4].get(), b[5].get()}));
  }
  static void TearDownTestSuite() {
    delete OurIco;
    delete OurIcns;
  }

  // Raw pointers created in SetUpTestSuite and deleted in TearDownTestSuite, so they are valid
  // only while this suite runs.
  static inline std::string* OurIco = nullptr;
  static inline std::string* OurIcns = nullptr;
};

TEST_F(IconCheck, OurIconFilesAreCleanAndEveryEntryIsDescribed) {
  const TIconCheck ico = lx::detail::CheckIconFile(*OurIco);
  EXPECT_EQ(ico.Format, "ico");
  EXPECT_EQ(Problems(ico), std::vector<std::string>{});
  ASSERT_EQ(ico.Entries.size(), 6u);
  const TCheckedEntry& first = ico.Entries[0];
  EXPECT_EQ(first.Name, "#1");
  EXPECT_EQ(first.Width, 32);
  EXPECT_EQ(first.Encoding, "DIB 32-bit with AND mask");
  // The directory of 6 entries at 16 bytes each ends at 6 + 96 = 102, and the first image starts
  // right there.
  EXPECT_EQ(first.Offset, 102);
  // 40-byte bitmap header + 32 × 32 × 4 colour bytes (4096) + a 1-bit AND mask of 32 rows of 4
  // bytes (128) = 4264.
  EXPECT_EQ(first.Length, 4264);
  EXPECT_EQ(ico.Entries[4].Encoding, "PNG");
  EXPECT_EQ(ico.Entries[4].Width, 256);
  // The last image ends exactly at the end of the file, so the file holds no stray bytes.
  EXPECT_EQ(ico.Entries[5].Offset + ico.Entries[5].Length, ico.FileSize);

  const TIconCheck icns = lx::detail::CheckIconFile(*OurIcns);
  EXPECT_EQ(icns.Format, "icns");
  EXPECT_EQ(Problems(icns), std::vector<std::string>{});
  std::vector<std::string> encodings;
  for (const TCheckedEntry& element : icns.Entries)
    encodings.push_back(element.Name + " " + element.Encoding);
  // Each packed colour element is followed by its 8-bit mask, in rising size; the 256 pixel image
  // is JPEG 2000 and has no mask element.
  EXPECT_EQ(encodings,
            (std::vector<std::string>{"is32 RLE channels", "s8mk 8-bit mask", "il32 RLE channels",
                                      "l8mk 8-bit mask", "ih32 RLE channels", "h8mk 8-bit mask",
                                      "it32 RLE channels", "t8mk 8-bit mask", "ic08 JPEG 2000"}));
}

// One kind of damage: Damage takes the intact file and returns a broken copy, and Problem is the
// message the checker must produce for it.
struct TDamage {
  const char* Name;
  std::function<std::string(std::string)> Damage;
  const char* Problem;  // one of the problems reported, as it reads
};

// Entries of our icon: #1 32 px at 102 (4264 bytes), #2 48 px at 4366, #3 64, #4 128 at
// 30942, #5 the 256 PNG at 98566, #6 16 px last. Directory entry i starts at 6 + 16 * i.
const TDamage IcoDamage[] = {
    {"cut short", [](std::string F) { return F.substr(0, 50000); },
     "#4: runs past the end of the file: ends at 98566, the file has 50000 bytes"},
    {"directory cut", [](std::string F) { return F.substr(0, 40); },
     "the directory of 6 entries runs past the end of the file (40 bytes)"},
    {"AND mask short",
     [](std::string F) {
       // Directory entry 0's size field sits at byte 8 of the entry; 4200 is 64 bytes short of
       // 4264, so only 64 of the 128 mask bytes remain.
       PutLE(F, 6 + 8, 4200, 4);
       return F;
     },
     "#1: AND mask short: 64 bytes of 128 bytes"},
    {"directory size beyond the image",
     [](std::string F) {
       // 36 bytes more than the 4264 that #1's bitmap needs.
       PutLE(F, 6 + 8, 4300, 4);
       return F;
     },
     "#1: the directory gives 4300 bytes, the image needs 4264 bytes"},
    {"entries overlap",
     [](std::string F) {
       // Entry 1's offset field; 4000 lies inside #1, which spans 102 to 4366.
       PutLE(F, 6 + 16 + 12, 4000, 4);
       return F;
     },
     "#2: overlaps #1"},
    {"entry inside the directory",
     [](std::string F) {
       // Entry 0's offset 20 lies inside the directory, which spans bytes 6 to 102.
       PutLE(F, 6 + 12, 20, 4);
       return F;
     },
     "#1: overlaps the directory, which ends at 102"},
    {"bitmap width disagrees",
     [](std::string F) {
       // The width field 4 bytes into #1's bitmap header, which starts at 102.
       PutLE(F, 102 + 4, 31, 4);
       return F;
     },
     "#1: bitmap width 31, the directory says 32"},
    {"bitmap height not doubled",
     [](std::string F) {
       // An icon bitmap's height counts the colour rows and the mask rows, so 32 pixels must read
       // 64; 32 breaks that rule.
       PutLE(F, 102 + 8, 32, 4);
       return F;
     },
     "#1: bitmap height 32, twice the directory's height is 64"},
    {"directory depth disagrees",
     [](std::string F) {
       // Entry 0's 2-byte bit count field at byte 6 of the entry.
       PutLE(F, 6 + 6, 24, 2);
       return F;
     },
     "#1: the directory says 24 bits per pixel, the bitmap has 32"},
    {"PNG damaged",
     [](std::string F) {
       // Inverts every bit of 60 bytes starting 200 bytes into #5's PNG, which sits at 98566.
       for (size_t i = 98566 + 200; i < 98566 + 260; ++i)
         F[i] = static_cast<char>(~F[i]);
       return F;
     },
     "#5: PNG does not decode: damaged or truncated PNG"},
    {"PNG size disagrees",
     [](std::string F) {
       // Entry 4's width byte becomes 128 while its height byte stays 0, which the expected
       // message reads as 256.
       PutLE(F, 6 + 4 * 16, 128, 1);
       return F;
     },
     "#5: picture is 256 \u00D7 256, the entry says 128 \u00D7 256"},
    {"sizes repeated",
     [](std::string F) {
       // The 16 pixel entry's width and height bytes become 32, so its size and depth match #1's.
       PutLE(F, 6 + 5 * 16, 32, 1);
       PutLE(F, 6 + 5 * 16 + 1, 32, 1);
       return F;
     },
     "#6: same size and depth as #1"},
    {"bytes after the last image", [](std::string F) { return F + "abc"; },
     "3 bytes after the last image"},
};

TEST_F(IconCheck, DamagedWindowsIconsNameTheirProblem) {
  for (const TDamage& damage : IcoDamage) {
    // Windows damages are matched as whole messages, so each Problem string must match exactly.
    const TIconCheck check = lx::detail::CheckIco(damage.Damage(*OurIco));
    const std::vector<std::string> problems = Problems(check);
    EXPECT_NE(std::find(problems.begin(), problems.end(), damage.Problem), problems.end())
        << damage.Name << ", found:\n"
        << Joined(problems);
  }
}

std::string Repeated(char C, size_t Count) {
  return std::string(Count, C);
}

// 768 bytes, three 16 x 16 channels: five runs of 130 and one of 118.
const std::string Channels16 = "\xFF\x01\xFF\x01\xFF\x01\xFF\x01\xFF\x01\xF3\x01";

// Mac damages are matched only as message beginnings (starts_with), so a Problem such as "the
// header gives the file" covers any numbers that follow it.
const TDamage IcnsDamage[] = {
    {"header length wrong",
     [](std::string F) {
       // Byte 7 is the lowest byte of the big-endian file length at bytes 4 to 7, so the header no
       // longer gives the real size.
       F[7] = static_cast<char>(F[7] + 1);
       return F;
     },
     "the header gives the file"},
    {"cut inside the JPEG 2000 element", [](std::string F) { return F.substr(0, F.size() - 500); },
     "ic08: JPEG 2000 does not decode"},
    {"channels unpack short",
     [](std::string) {
       // Three channels of 16 × 16 need 3 × 256 = 768 bytes; this packet unpacks to only 3.
       return Icns({{"is32", "\x80\x01"}});
     },
     "is32: channel data unpack to 3 bytes, 3 channels of 16 \u00D7 16 need 768 bytes"},
    {"channel packet cut",
     [](std::string) {
       // A literal packet whose count asks for more bytes than the element holds after it.
       return Icns({{"is32", "\x7F\x01"}});
     },
     "is32: the last channel packet runs past the element's end"},
    {"bytes after the channels",
     [](std::string) {
       // Channels16 fills exactly the 768 bytes, so the 2 appended bytes are surplus.
       return Icns({{"is32", Channels16 + std::string("\x00\x05", 2)}});
     },
     "is32: 2 bytes after the channel data"},
    {"it32 without its zero bytes",
     [](std::string) {
       // Unlike is32, it32 data must begin with four zero bytes before the packed channels.
       return Icns({{"it32", "\x01\x02"}});
     },
     "it32: it32 does not start with its four zero bytes"},
    {"mask of the wrong size",
     [](std::string) {
       // An 8-bit mask holds one byte per pixel: 16 × 16 = 256.
       return Icns({{"s8mk", Repeated('\0', 10)}});
     },
     "s8mk: mask of 10 bytes, 16 \u00D7 16 needs 256 bytes"},
    {"picture of another size",
     [](std::string) {
       // ic07 is taken as 128 × 128 by the checker, but the PNG is 64 pixels.
       return Icns({{"ic07", Png(64)}});
     },
     "ic07: picture is 64 \u00D7 64, the entry says 128 \u00D7 128"},
    {"no picture at all",
     [](std::string) {
       return Icns({{"ic07", "garbage"}});
     },
     "ic07: neither PNG, JPEG 2000 nor packed ARGB data"},
    {"ARGB channels short",
     [](std::string) {
       // After the "ARGB" marker, four channels of 16 × 16 need 4 × 256 = 1024 bytes.
       return Icns({{"ic04", std::string("ARGB\x80\x00", 6)}});
     },
     "ic04: channel data unpack to 3 bytes, 4 channels of 16 \u00D7 16 need 1024 bytes"},
    {"element shorter than its head",
     [](std::string) {
       // The element's big-endian length occupies bytes 12 to 15; its upper two bytes are already
       // zero since 264 < 65536, so these two writes give a length of 4, less than the 8-byte
       // head.
       std::string f = Icns({{"s8mk", Repeated('\0', 256)}});
       f[14] = 0;
       f[15] = 4;
       return f;
     },
     "s8mk: its length 4 is shorter than its own head: the elements after it are lost"},
    {"element past the end",
     [](std::string) {
       // The element runs from 8 to 8 + 264 = 272, but only 200 bytes are kept.
       return Icns({{"s8mk", Repeated('\0', 256)}}).substr(0, 200);
     },
     "s8mk: runs past the end of the file: ends at 272, the file has 200 bytes"},
    {"stray bytes",
     [](std::string) {
       // Three bytes are too few for an element's 8-byte head.
       return Icns({{"s8mk", Repeated('\0', 256)}}) + "abc";
     },
     "3 bytes at the end that form no element"},
    {"no elements", [](std::string) { return Icns({}); }, "holds no elements"},
    {"an element twice",
     [](std::string) {
       // The second s8mk starts at 8 + 264 = 272.
       return Icns({{"s8mk", Repeated('\0', 256)}, {"s8mk", Repeated('\0', 256)}});
     },
     "s8mk: a second s8mk (the first is at byte 8)"},
    {"table of contents disagrees",
     [](std::string) {
       // The TOC entry is a type plus a big-endian length; it claims 100 while the real s8mk
       // element, head included, is 8 + 256 = 264.
       return Icns({{"TOC ", "s8mk" + BE32Text(100)}, {"s8mk", Repeated('\0', 256)}});
     },
     "TOC : lists s8mk of 100 bytes where the file has s8mk of 264 bytes"},
};

TEST_F(IconCheck, DamagedMacIconsNameTheirProblem) {
  for (const TDamage& damage : IcnsDamage) {
    const TIconCheck check = lx::detail::CheckIcns(damage.Damage(*OurIcns));
    const std::vector<std::string> problems = Problems(check);
    const bool found = std::any_of(problems.begin(), problems.end(), [&](const std::string& P) {
      return P.starts_with(damage.Problem);
    });
    EXPECT_TRUE(found) << damage.Name << ", found:\n" << Joined(problems);
  }
}

// A cursor: our icon with type 2, each directory entry's planes and bit count replaced by a
// hotspot.
std::string Cursor(std::string Ico) {
  // Type 2 at byte 2 marks a cursor, and each entry's planes (byte 4) and bit count (byte 6) now
  // hold hotspot X = 3 + i and Y = 40 + i.
  PutLE(Ico, 2, 2, 2);
  for (int i = 0; i < 6; ++i) {
    PutLE(Ico, 6 + 16 * i + 4, 3 + i, 2);
    PutLE(Ico, 6 + 16 * i + 6, 40 + i, 2);
  }
  return Ico;
}

TEST_F(IconCheck, CursorsShowTheirHotspotAndAMissingMaskIsOnlyAWarning) {
  const TIconCheck cursor = lx::detail::CheckIconFile(Cursor(*OurIco));
  EXPECT_EQ(cursor.Format, "cur");
  EXPECT_EQ(Problems(cursor), std::vector<std::string>{});
  ASSERT_EQ(cursor.Entries.size(), 6u);
  for (int i = 0; i < 6; ++i) {
    EXPECT_TRUE(cursor.Entries[i].HasHotspot);
    EXPECT_EQ(cursor.Entries[i].HotspotX, 3 + i);
    EXPECT_EQ(cursor.Entries[i].HotspotY, 40 + i);
  }
  // A cursor's sizes repeated: the images' own depths tell them apart or not.
  std::string twice = Cursor(*OurIco);
  // Same change as "sizes repeated": the 16 pixel entry is given #1's 32 × 32.
  PutLE(twice, 6 + 5 * 16, 32, 1);
  PutLE(twice, 6 + 5 * 16 + 1, 32, 1);
  const std::vector<std::string> repeated = Problems(lx::detail::CheckIconFile(twice));
  EXPECT_NE(std::find(repeated.begin(), repeated.end(), "#6: same size and depth as #1"),
            repeated.end())
      << Joined(repeated);

  // The directory leaves #1's AND mask out: Windows reads it, so it is a warning.
  for (const std::string& file : {*OurIco, Cursor(*OurIco)}) {
    std::string unmasked = file;
    // 4136 = 40-byte header + 4096 colour bytes, so the directory size stops before #1's 128-byte
    // mask; the same change is tried on the icon and on the cursor.
    PutLE(unmasked, 6 + 8, 4136, 4);
    const TIconCheck check = lx::detail::CheckIconFile(unmasked);
    EXPECT_EQ(Problems(check), std::vector<std::string>{});
    // Warnings are counted apart from problems, so a file with only warnings still has a problem
    // count of 0.
    EXPECT_EQ(check.ProblemCount(), 0);
    EXPECT_EQ(check.WarningCount(), 1);
    EXPECT_EQ(check.Entries[0].Encoding, "DIB 32-bit without AND mask");
    EXPECT_EQ(check.Entries[0].Warnings,
              std::vector<std::string>{
                  "no AND mask: the doubled height announces 128 bytes after the colour data"});
  }
}

// A Windows icon of one 256-pixel entry holding Png.
std::string IcoOfOnePng(const std::string& Png) {
  // Header: reserved 0, type 1 (icon), one image.
  std::string ico("\0\0\1\0\1\0", 6);
  // Width and height bytes 0 (256), no palette, one plane, 32 bits per pixel; the 8 zero bytes
  // after are the size and offset, filled in below.
  ico += std::string("\0\0\0\0\1\0\x20\0", 8);
  ico += std::string(8, '\0');
  PutLE(ico, 6 + 8, uint32_t(Png.size()), 4);
  // The PNG follows the 6-byte header and the single 16-byte entry: 6 + 16 = 22.
  PutLE(ico, 6 + 12, 22, 4);
  return ico + Png;
}

TEST_F(IconCheck, SizesComeFromTheHeaderAndHugePicturesAreNotDecoded) {
  // 30 KB that would decode to a gigabyte.
  const TIconCheck huge = lx::detail::CheckIconFile(IcoOfOnePng(lx::test::HugePng(16384, 16384)));
  // The size mismatch is found from the PNG header alone, and decoding is refused since both sides
  // exceed the limit.
  EXPECT_EQ(Problems(huge), (std::vector<std::string>{
                                "#1: picture is 16384 \u00D7 16384, the entry says 256 \u00D7 256",
                                "#1: PNG not decoded: larger than 4096 \u00D7 4096"}));
  // One side past 4096 is enough to refuse decoding; ic08 is taken as 256 × 256.
  const TIconCheck icns = lx::detail::CheckIconFile(Icns({{"ic08", lx::test::HugePng(4097, 16)}}));
  EXPECT_EQ(Problems(icns), (std::vector<std::string>{
                                "ic08: picture is 4097 \u00D7 16, the entry says 256 \u00D7 256",
                                "ic08: PNG not decoded: larger than 4096 \u00D7 4096"}));
  // Within the limit a picture is decoded, to see that it decodes.
  std::string cut = Png(256);
  // Removing the last 30 bytes leaves a 256 pixel PNG within the limit, so decoding is tried and
  // fails.
  cut.resize(cut.size() - 30);
  EXPECT_EQ(Problems(lx::detail::CheckIconFile(IcoOfOnePng(cut))),
            std::vector<std::string>{"#1: PNG does not decode: damaged or truncated PNG"});
  EXPECT_EQ(Problems(lx::detail::CheckIconFile(IcoOfOnePng(Png(256)))), std::vector<std::string>{});
}

TEST_F(IconCheck, OtherDataAreNoIconAndShortFilesAreReported) {
  // A PNG signature alone matches neither icon header.
  EXPECT_EQ(lx::detail::CheckIconFile("\x89PNG\r\n\x1A\n").Problems,
            std::vector<std::string>{"neither a Windows icon (.ico) nor a Mac icon (.icns)"});
  // A valid Windows icon header whose image count is 0.
  EXPECT_EQ(lx::detail::CheckIconFile(std::string("\0\0\1\0\0\0", 6)).Problems,
            std::vector<std::string>{"the directory lists no images"});
  // Six bytes are fewer than the 8 of an icns header.
  EXPECT_EQ(lx::detail::CheckIconFile(std::string("icns\0\0", 6)).Problems,
            std::vector<std::string>{"too short for a Mac icon header: 6 bytes"});
}

}  // namespace
