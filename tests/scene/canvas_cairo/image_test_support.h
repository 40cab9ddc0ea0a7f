#pragma once
// Shared helpers of the image codec and filter tests: a temporary folder, outside tools
// (Pillow, ImageMagick) that write fixtures and judge our files, and pixel access.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "scene/canvas_cairo/image_decode.h"
#include "scene/canvas_cairo/image_encode.h"

namespace lx::test {

std::string ReadBytes(const std::string& FileName);
void WriteBytes(const std::string& FileName, std::string_view Bytes);

// The standard output of a shell command, or nothing when it fails.
std::optional<std::string> RunCommand(const std::string& CommandLine);
bool HasPillow();
bool HasTool(const std::string& Name);
// Runs Program with /usr/bin/python3 and the given arguments; its standard output.
std::optional<std::string> RunPython(const std::string& Program,
                                     const std::vector<std::string>& Args = {});

// A decoded picture as premultiplied BGRA.
struct TPicture {
  detail::TImageSize Size;
  std::vector<uint8_t> Pixels;
  uint32_t At(int X, int Y) const;
};

// Decodes Data, turned by QuarterTurns; nothing when it does not decode.
std::optional<TPicture> Decode(std::string_view Data, const detail::TSizeChooser& Choose = nullptr,
                               int QuarterTurns = 0);
// Why Data do not decode; empty when they do.
std::string DecodeFailure(std::string_view Data);
// The size probe's answer for Data; 0 x 0 when it refuses them.
detail::TImageSize ProbedSize(std::string_view Data);

// An ICC profile with sRGB's primaries and white on linear tone curves: only the curve
// differs from sRGB, so mid grey 128 in it is 188 in sRGB.
std::string LinearRgbProfile();

// 0xAARRGGBB from B, G, R, A bytes.
uint32_t PixelAt(const uint8_t* Bgra, int Width, int X, int Y);
// Every channel within Tolerance, with both colours in the message when not.
::testing::AssertionResult ColorNear(uint32_t Actual, uint32_t Expected, int Tolerance);

}  // namespace lx::test
