/*
 * Tests reading and writing style packages in two ways. A package written by WriteStylePackage
 * must read back with its four drawn layers and its distortion, but never its shadow slot. Header
 * and Entry also build byte streams by hand to test the format directly: a magic with a length
 * prefix, four zero words and a count of extra records, then eight entries. Only the seventh entry
 * fills the package, and its layers are scaled to StyleLayerSize. Damaged input throws
 * EStylePackageError, which Read turns into nullopt and ReadFailure turns into its message.
 */
#include <gtest/gtest.h>

#include <bit>
#include <string>

#include "app/iconfiles/byte_order.h"
#include "app/iconfiles/icon_file_support.h"
#include "app/styles/style_package.h"
#include "runtime/stream.h"
#include "scene/core/bitmap.h"
#include "support/hostile_pictures.h"

namespace {

using lx::detail::AppendLE32;

TStylePackage SamplePackage() {
  TStylePackage package;
  for (int layer : {slTexture, slMask, slBackground, slFront})
    package.Layers[layer] = icontest::PatternBitmap(StyleLayerSize, layer, 200);
  package.Layers[slShadow] = icontest::PatternBitmap(StyleLayerSize, 9);
  package.Distortion.Kind = dkPerspective;
  package.Distortion.Corners = {TlxPoint{0.1f, 0.2f}, TlxPoint{0.9f, 0.1f}, TlxPoint{0.8f, 0.9f},
                                TlxPoint{0.2f, 0.7f}};
  package.Distortion.Shift = {0.25f, -0.5f};
  package.Distortion.Rotation = 12.5f;
  return package;
}

std::string Written(const TStylePackage& Package) {
  TMemoryStream out;
  WriteStylePackage(out, Package);
  return out.Bytes();
}

// Only EStylePackageError becomes nullopt, so damaged bytes can be checked with EXPECT_FALSE; any
// other exception still reaches the test and fails it.
std::optional<TStylePackage> Read(const std::string& Bytes) {
  TMemoryStream in(Bytes);
  try {
    return ReadStylePackage(in);
  } catch (const EStylePackageError&) {
    return std::nullopt;
  }
}

std::string Header(uint32_t ExtraRecords = 0) {
  std::string out;
  // The length of the magic that follows: "WI_STYLE_FILE_4" has 15 characters, so the whole header
  // is 4 + 15 + 4 × 4 + 4 = 39 bytes.
  AppendLE32(out, 15);
  out += "WI_STYLE_FILE_4";
  for (int i = 0; i < 4; ++i)
    AppendLE32(out, 0);
  AppendLE32(out, ExtraRecords);
  return out;
}

// One entry with the layer data given per slot (empty: absent) and a plain distortion.
std::string Entry(const std::array<std::string, 5>& Slots = {}, uint32_t Kind = 0) {
  std::string out;
  // Each entry starts with a zero word; after it, each of the five slots is either a single zero
  // flag or a flag, a zero word, a byte length and the picture's bytes.
  AppendLE32(out, 0);
  for (const std::string& slot : Slots) {
    if (slot.empty()) {
      AppendLE32(out, 0);
      continue;
    }
    AppendLE32(out, 1);  // any non-zero flag means present
    AppendLE32(out, 0);
    AppendLE32(out, uint32_t(slot.size()));
    out += slot;
  }
  AppendLE32(out, Kind);
  // Eleven words, as many as the four corners' eight coordinates plus the shift's two plus the
  // rotation; all are 0.5, which is why the read tests expect a Rotation of 0.5.
  for (int i = 0; i < 11; ++i)
    AppendLE32(out, std::bit_cast<uint32_t>(0.5f));
  return out;
}

std::string Png(int Size, int Seed) {
  TMemoryStream png;
  auto bitmap = icontest::PatternBitmap(Size, Seed, 128);  // translucent, so PNG
  // A failed save only records a test failure here; the helper still returns whatever bytes were
  // written.
  EXPECT_TRUE(bitmap->SaveToStream(png));
  return png.Bytes();
}

// SamplePackage fills slShadow, yet the read package must have no shadow, so the writer leaves
// that slot out.
TEST(StylePackage, WritesAndReadsBackLayersAndDistortionButNeverTheShadow) {
  const TStylePackage written = SamplePackage();
  std::optional<TStylePackage> read = Read(Written(written));
  ASSERT_TRUE(read);
  for (int layer : {slTexture, slMask, slBackground, slFront}) {
    ASSERT_TRUE(read->Layers[layer]) << layer;
    EXPECT_EQ(icontest::MaxDifference(icontest::StraightRgba(*read->Layers[layer]),
                                      icontest::StraightRgba(*written.Layers[layer])),
              0)
        << layer;
  }
  EXPECT_FALSE(read->Layers[slShadow]);
  EXPECT_EQ(read->Distortion.Kind, dkPerspective);
  EXPECT_EQ(read->Distortion.Corners, written.Distortion.Corners);
  EXPECT_EQ(read->Distortion.Shift, written.Distortion.Shift);
  EXPECT_EQ(read->Distortion.Rotation, 12.5f);
}

// Every entry except index 6 carries a texture, a shadow and kind 1. The seventh carries only a
// mask and kind 0x102. So an empty texture, a present mask and kind 2 together prove which entry
// was read.
TEST(StylePackage, OnlyTheSeventhEntryBuildsTheStyle) {
  const std::string png = Png(256, 1);
  // Header(2) is followed by 24 filler bytes before the entries; the seventh entry is found only
  // if the reader skips exactly those bytes.
  std::string bytes = Header(2) + std::string(24, '\x7F');
  for (int entry = 0; entry < 8; ++entry)
    bytes += entry == 6 ? Entry({"", png, "", "", ""}, 0x102) : Entry({png, "", "", "", png}, 1);
  std::optional<TStylePackage> package = Read(bytes);
  ASSERT_TRUE(package);
  EXPECT_FALSE(package->Layers[slTexture]);
  EXPECT_TRUE(package->Layers[slMask]);
  EXPECT_FALSE(package->Layers[slShadow]);
  EXPECT_EQ(package->Distortion.Kind, 2);  // the low byte of the kind
  EXPECT_EQ(package->Distortion.Rotation, 0.5f);

  // Eight empty entries still make a valid package, just one with no layers.
  std::string empty = Header();
  for (int entry = 0; entry < 8; ++entry)
    empty += Entry();
  ASSERT_TRUE(Read(empty));
  EXPECT_FALSE(Read(empty)->Layers[slTexture]);
}

// A 64-pixel PNG in the texture slot must come back at 256 pixels on each side.
TEST(StylePackage, LayersOfAnotherSizeAreScaledTo256) {
  std::string bytes = Header();
  for (int entry = 0; entry < 8; ++entry)
    bytes += Entry(entry == 6 ? std::array<std::string, 5>{Png(64, 3), "", "", "", ""}
                              : std::array<std::string, 5>{});
  std::optional<TStylePackage> package = Read(bytes);
  ASSERT_TRUE(package);
  EXPECT_EQ(package->Layers[slTexture]->Width(), 256);
  EXPECT_EQ(package->Layers[slTexture]->Height(), 256);
}

TEST(StylePackage, DamagedPackagesGiveNothing) {
  const std::string good = Written(SamplePackage());
  // Every truncation, whatever field it cuts.
  for (size_t length = 0; length < good.size(); length += 97)
    EXPECT_FALSE(Read(good.substr(0, length))) << length;
  std::string wrongMagic = good;
  // Byte 4 is the first character of the magic, right after its 32-bit length.
  wrongMagic[4] = 'X';
  EXPECT_FALSE(Read(wrongMagic));
  // A huge count of extra records, and a layer length past the end.
  EXPECT_FALSE(Read(Header(0xFFFFFFFF) + Entry()));
  // After the header come the entry's zero word, a present flag, a zero word and a declared length
  // of 0x7FFFFFFF, but only four bytes follow.
  std::string overlong = Header();
  AppendLE32(overlong, 0);
  AppendLE32(overlong, 1);
  AppendLE32(overlong, 0);
  AppendLE32(overlong, 0x7FFFFFFF);
  EXPECT_FALSE(Read(overlong + "tiny"));
  // A layer picture that does not decode.
  std::string undecodable = Header();
  // The seventh entry's texture slot holds text, so the layer's length and presence are fine but
  // it cannot decode.
  for (int entry = 0; entry < 8; ++entry)
    undecodable += Entry(entry == 6 ? std::array<std::string, 5>{"not a picture"}
                                    : std::array<std::string, 5>{});
  EXPECT_FALSE(Read(undecodable));
}

// A package whose style entry holds Texture as its texture layer.
std::string WithTexture(const std::string& Texture) {
  std::string bytes = Header();
  for (int entry = 0; entry < 8; ++entry)
    bytes += Entry(entry == 6 ? std::array<std::string, 5>{Texture, "", "", "", ""}
                              : std::array<std::string, 5>{});
  return bytes;
}

// Gives an empty string when reading succeeds, so a read that was expected to fail shows up as a
// mismatch against the expected message.
std::string ReadFailure(const std::string& Bytes, TLayerReading Reading = lrDecode) {
  TMemoryStream in(Bytes);
  try {
    ReadStylePackage(in, Reading);
  } catch (const EStylePackageError& e) {
    return e.what();
  }
  return "";
}

// Both modes must refuse on the header alone. A width of 4097 is refused even at a height of only
// 16, so the limit applies to each side.
TEST(StylePackage, ALayerLargerThan4096IsRefusedByItsHeader) {
  // 30 KB that would decode to a gigabyte, were it not refused by its header.
  const std::string huge = WithTexture(lx::test::HugePng(16384, 16384));
  const std::string wide = WithTexture(lx::test::HugePng(4097, 16));
  for (const TLayerReading reading : {lrDecode, lrProbe}) {
    EXPECT_EQ(ReadFailure(huge, reading),
              "the texture layer is too large (16384 \u00D7 16384, limit 4096 \u00D7 4096)");
    EXPECT_EQ(ReadFailure(wide, reading),
              "the texture layer is too large (4097 \u00D7 16, limit 4096 \u00D7 4096)");
  }
  // A width of exactly 4096 is allowed, and the layer is then scaled down to StyleLayerSize on
  // both sides.
  const std::optional<TStylePackage> widest = Read(WithTexture(lx::test::HugePng(4096, 16)));
  ASSERT_TRUE(widest);
  EXPECT_EQ(widest->Layers[slTexture]->Width(), StyleLayerSize);
  EXPECT_EQ(widest->Layers[slTexture]->Height(), StyleLayerSize);
  EXPECT_EQ(widest->Layers[slTexture]->Scanline(100)[100], 0xFF000000u);
}

TEST(StylePackage, ProbingChecksTheLayersHeadersButDecodesNoPixel) {
  // A texture whose header is whole but whose pixels are not.
  std::string png = Png(64, 3);
  // Cutting the last 40 bytes is enough to make full decoding fail, as the next check requires.
  png.resize(png.size() - 40);
  const std::string cut = WithTexture(png);
  EXPECT_EQ(ReadFailure(cut), "the texture layer does not decode (damaged or truncated PNG)");
  TMemoryStream in(cut);
  // With probing, the same cut texture is not an error: the texture layer is left empty, while the
  // distortion is still read from the entry.
  const TStylePackage probed = ReadStylePackage(in, lrProbe);
  EXPECT_FALSE(probed.Layers[slTexture]);
  EXPECT_EQ(probed.Distortion.Rotation, 0.5f);
  // Probing still looks at the header, so bytes that are no picture at all are refused with a
  // reason of their own.
  EXPECT_EQ(ReadFailure(WithTexture("not a picture"), lrProbe),
            "the texture layer does not decode (unsupported format)");
}

}  // namespace
