// TIFF directories made byte by byte: the size probe and the decoder read the same directory
// the same way, whatever order its entries come in and however often a tag repeats.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "scene/canvas_cairo/image_test_support.h"

using lx::detail::TImageSize;
using lx::test::Decode;
using lx::test::ProbedSize;

namespace {

constexpr uint16_t Short = 3, Long = 4;

struct TTag {
  uint16_t Tag, Type;
  uint32_t Value;
};

void Le(std::string& Out, uint32_t Value, int Bytes) {
  for (int i = 0; i < Bytes; ++i)
    Out += static_cast<char>(Value >> (8 * i));
}

// A little-endian TIFF of one uncompressed strip of 8-bit grey: its directory holds Tags in
// the order given, then the strip's offset and byte count.
std::string Tiff(std::vector<TTag> Tags, const std::string& Pixels) {
  const uint32_t count = uint32_t(Tags.size()) + 2;
  const uint32_t pixelsAt = 8 + 2 + 12 * count + 4;
  Tags.push_back({273, Long, pixelsAt});
  Tags.push_back({279, Long, uint32_t(Pixels.size())});
  std::string file("II*\0", 4);
  Le(file, 8, 4);
  Le(file, count, 2);
  for (const TTag& tag : Tags) {
    Le(file, tag.Tag, 2);
    Le(file, tag.Type, 2);
    Le(file, 1, 4);
    Le(file, tag.Value, 4);  // a SHORT sits in the low bytes
  }
  Le(file, 0, 4);
  return file + Pixels;
}

// A 4 x 2 grey picture: the four tags every reader needs beside the size.
const std::vector<TTag> GreyTags = {
    {258, Short, 8}, {259, Short, 1}, {262, Short, 1}, {277, Short, 1}, {278, Short, 2}};
const std::string GreyPixels("\x00\x55\xAA\xFF\xFF\xAA\x55\x00", 8);

std::vector<TTag> With(std::vector<TTag> Front) {
  Front.insert(Front.end(), GreyTags.begin(), GreyTags.end());
  return Front;
}

struct TDirectoryCase {
  const char* Name;
  std::vector<TTag> Tags;
};

void PrintTo(const TDirectoryCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class TiffDirectory : public ::testing::TestWithParam<TDirectoryCase> {};

TEST_P(TiffDirectory, TheProbeAndTheDecoderSeeTheSamePicture) {
  const std::string file = Tiff(GetParam().Tags, GreyPixels);
  EXPECT_EQ(ProbedSize(file), (TImageSize{4, 2}));
  const auto picture = Decode(file);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->Size, (TImageSize{4, 2}));
  EXPECT_EQ(picture->At(1, 0), 0xFF555555u);
  EXPECT_EQ(picture->At(1, 1), 0xFFAAAAAAu);
}

// A tag that repeats counts by its first entry, as libtiff reads it.
INSTANTIATE_TEST_SUITE_P(
    Entries, TiffDirectory,
    ::testing::Values(TDirectoryCase{"InOrder", With({{256, Short, 4}, {257, Short, 2}})},
                      TDirectoryCase{"WidthTwice",
                                     With({{256, Short, 4}, {256, Short, 8}, {257, Short, 2}})},
                      TDirectoryCase{"LengthTwiceOfTwoTypes",
                                     With({{256, Short, 4}, {257, Long, 2}, {257, Short, 40000}})},
                      TDirectoryCase{"Unsorted",
                                     {{278, Short, 2},
                                      {257, Short, 2},
                                      {262, Short, 1},
                                      {256, Long, 4},
                                      {277, Short, 1},
                                      {259, Short, 1},
                                      {258, Short, 8}}},
                      TDirectoryCase{"UnsortedAndTwice",
                                     {{257, Short, 2},
                                      {256, Short, 4},
                                      {258, Short, 8},
                                      {257, Short, 3},
                                      {259, Short, 1},
                                      {256, Short, 2},
                                      {262, Short, 1},
                                      {277, Short, 1},
                                      {278, Short, 2}}}),
    [](const ::testing::TestParamInfo<TDirectoryCase>& Info) { return Info.param.Name; });

TEST(TiffDirectoryInput, AStripCutShortIsDamage) {
  const std::string file = Tiff(With({{256, Short, 4}, {257, Short, 2}}), GreyPixels);
  EXPECT_EQ(lx::test::DecodeFailure(file.substr(0, file.size() - 1)), "damaged or truncated TIFF");
  EXPECT_EQ(lx::test::DecodeFailure(file.substr(0, 20)), "damaged or truncated TIFF");
}

}  // namespace
