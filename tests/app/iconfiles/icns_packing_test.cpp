/*
 * Tests the run-length packing of icns colour channels. Going by the expected bytes, a header
 * below 128 is followed by header + 1 literal bytes, and a header of 128 or more repeats the next
 * byte header − 125 times, so literals hold 1 to 128 bytes and runs 3 to 130. A table pins exact
 * encodings, random channels must unpack back to their input through icontest::Unpack, and
 * SplitLiteralPacket and PackColourChannels are checked for the byte count that readers would take
 * for unpacked data.
 */
#include "app/iconfiles/icns_packing.h"

#include <gtest/gtest.h>

#include "icon_file_support.h"

#include <numeric>
#include <random>

using icontest::TBytes;
using icontest::Unpack;
using lx::detail::PackChannel;
using lx::detail::PackColourChannels;
using lx::detail::SplitLiteralPacket;

namespace {

// Turns the packed string into unsigned byte values so it compares with the expected lists,
// whatever the sign of char.
TBytes AsBytes(const std::string& Packed) {
  return {Packed.begin(), Packed.end()};
}

TBytes Repeat(uint8_t Byte, size_t Count) {
  return TBytes(Count, Byte);
}

TBytes Concat(std::initializer_list<TBytes> Parts) {
  TBytes all;
  for (const TBytes& part : Parts)
    all.insert(all.end(), part.begin(), part.end());
  return all;
}

// std::iota counts up from From; Ascending(252, 4) gives 4 to 255.
TBytes Ascending(size_t Count, uint8_t From = 0) {
  TBytes bytes(Count);
  std::iota(bytes.begin(), bytes.end(), From);
  return bytes;
}

struct TPackingCase {
  const char* Name;
  TBytes Input;
  TBytes Packed;
};

class PackChannelTable : public ::testing::TestWithParam<TPackingCase> {};

TEST_P(PackChannelTable, PacksAsTheFormatRequires) {
  EXPECT_EQ(AsBytes(PackChannel(GetParam().Input)), GetParam().Packed);
}

INSTANTIATE_TEST_SUITE_P(
    Packets, PackChannelTable,
    ::testing::Values(
        TPackingCase{"ThreeEqualBytesAreOneRun", {5, 5, 5}, {128, 5}},
        TPackingCase{"LiteralsStopBeforeFourEqual", {1, 2, 3, 3, 3, 3}, {1, 1, 2, 129, 3}},
        TPackingCase{"ThreeEqualAmidLiteralsStayLiteral", {1, 2, 2, 2, 3}, {4, 1, 2, 2, 2, 3}},
        TPackingCase{"TwoEqualBytesAreLiteral", {9, 9}, {1, 9, 9}},
        TPackingCase{"SingleByte", {42}, {0, 42}}, TPackingCase{"Empty", {}, {}},
        TPackingCase{"DistinctBytesSplitAt128", Ascending(256),
                     Concat({{127}, Ascending(128), {127}, Ascending(128, 128)})},
        TPackingCase{"ZeroChannelOf16Pixels", Repeat(0, 256), {255, 0, 251, 0}},
        TPackingCase{"RunsAreCappedAt130", Repeat(7, 131), {255, 7, 0, 7}},
        TPackingCase{"RunOf132LeavesARunOfTwoAsLiteral", Repeat(7, 132), {255, 7, 1, 7, 7}},
        TPackingCase{"ThreeEqualAfterACappedLiteralStartARun",
                     Concat({Ascending(128), Repeat(200, 3)}),
                     Concat({{127}, Ascending(128), {128, 200}})},
        TPackingCase{"RunAcrossTheLiteralCap", Concat({Ascending(126), Repeat(200, 5)}),
                     Concat({{125}, Ascending(126), {130, 200}})}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(PackChannel, RoundTripsMixedRunsAndNoise) {
  // A fixed seed keeps the trials the same on every run. About one value in four is 0 (random() &
  // 3 is 0), and one repeat count in six is 1 to 200. 2304 is one channel of a 48 × 48 image.
  std::mt19937 random(1234);
  for (int trial = 0; trial < 200; ++trial) {
    TBytes input;
    while (input.size() < 2304) {
      const uint8_t value = random() & 3 ? random() & 0xFF : 0;
      input.insert(input.end(), random() % 6 == 0 ? random() % 200 + 1 : 1, value);
    }
    input.resize(2304);
    const std::string packed = PackChannel(input);
    size_t at = 0;
    ASSERT_EQ(Unpack(packed, at, input.size()), input) << "trial " << trial;
    // Unpack must consume the packed data exactly, with no bytes left over.
    EXPECT_EQ(at, packed.size());
  }
}

TEST(SplitLiteralPacket, SplitsTheFirstLiteralOfTwoOrMoreBytes) {
  // A run, a one-byte literal, then a three-byte literal.
  std::string packed = {char(130), 8, 0, 1, 2, 4, 5, 6};
  ASSERT_TRUE(SplitLiteralPacket(packed));
  EXPECT_EQ(AsBytes(packed), (TBytes{130, 8, 0, 1, 0, 4, 1, 5, 6}));
  size_t at = 0;
  EXPECT_EQ(Unpack(packed, at, 9), (TBytes{8, 8, 8, 8, 8, 1, 4, 5, 6}));
}

TEST(SplitLiteralPacket, FindsNothingToSplitAmongRunsAndSingleBytes) {
  // Only a run of 130 (header 255), a one-byte literal and a run of 3, so there is nothing to
  // split; the result is false and the bytes stay as they were.
  std::string packed = {char(255), 3, 0, 9, char(128), 4};
  const std::string before = packed;
  EXPECT_FALSE(SplitLiteralPacket(packed));
  EXPECT_EQ(packed, before);
}

// Straight opaque pixels from three channel byte lists.
std::vector<TlxColor> Pixels(const TBytes& Red, const TBytes& Green, const TBytes& Blue) {
  // Green and Blue must be at least as long as Red, which sets the count.
  std::vector<TlxColor> pixels;
  for (size_t i = 0; i < Red.size(); ++i)
    pixels.push_back(MakeColor(Red[i], Green[i], Blue[i], 255));
  return pixels;
}

TEST(PackColourChannels, PacksRedGreenBlueOneAfterAnother) {
  const TBytes red = Repeat(1, 256), green = Ascending(256), blue = Repeat(3, 256);
  const std::string packed = PackColourChannels(Pixels(red, green, blue));
  size_t at = 0;
  EXPECT_EQ(Unpack(packed, at, 256), red);
  EXPECT_EQ(Unpack(packed, at, 256), green);
  EXPECT_EQ(Unpack(packed, at, 256), blue);
  EXPECT_EQ(at, packed.size());
}

TEST(PackColourChannels, NeverTotalsThreeBytesPerPixel) {
  // Packed on their own these total 258 + 256 + 254 = 768 = 3 x 256 bytes, the length readers
  // take for unpacked data.
  const TBytes red = Ascending(256);
  // Red packs as two literals of 129 bytes each, 258. Green is a run of 4 (2 bytes) plus literals
  // of 129 and 125, 256. Blue is two runs (4 bytes) plus 129 and 121, 254.
  const TBytes green = Concat({Repeat(0, 4), Ascending(252, 4)});
  const TBytes blue = Concat({Repeat(0, 4), Repeat(1, 4), Ascending(248, 8)});
  ASSERT_EQ(PackChannel(red).size() + PackChannel(green).size() + PackChannel(blue).size(), 768u);

  const std::string packed = PackColourChannels(Pixels(red, green, blue));
  // The result is one byte longer than 768 and still unpacks to the three channels.
  EXPECT_EQ(packed.size(), 769u);
  size_t at = 0;
  EXPECT_EQ(Unpack(packed, at, 256), red);
  EXPECT_EQ(Unpack(packed, at, 256), green);
  EXPECT_EQ(Unpack(packed, at, 256), blue);
  EXPECT_EQ(at, packed.size());
}

}  // namespace
