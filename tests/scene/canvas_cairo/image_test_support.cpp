/*
 * Gives the image tests file I/O, shell and Python runners with shell-quoted arguments, an ICC
 * profile built with Little CMS, and wrappers that turn the decoder's exceptions into empty
 * results or messages. RunCommand underlies HasPillow, HasTool and RunPython: it reads a pipe's
 * whole standard output and treats any nonzero exit as failure. Decode copies the decoder's
 * premultiplied BGRA into a TPicture, whose At reads packed pixels through PixelAt. ColorNear
 * compares such packed values channel by channel.
 */
#include "scene/canvas_cairo/image_test_support.h"

#include <lcms2.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "runtime/stream.h"

namespace lx::test {
namespace {

// Each single quote inside becomes '\'' (close, escaped quote, reopen), so the shell passes the
// text unchanged: it's turns into 'it'\''s'.
std::string Quoted(const std::string& Text) {
  std::string quoted = "'";
  for (char c : Text)
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Fills the eight digits from the right, one low nibble per step, so leading zeros stay:
// 0xFFBCBCBC gives "$FFBCBCBC".
std::string Hex(uint32_t Color) {
  std::string text(8, '0');
  for (int i = 7; i >= 0; --i, Color >>= 4)
    text[i] = "0123456789ABCDEF"[Color & 15];
  return "$" + text;
}

}  // namespace

// A file that cannot be opened inserts nothing and gives an empty string.
std::string ReadBytes(const std::string& FileName) {
  std::ifstream file(FileName, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

void WriteBytes(const std::string& FileName, std::string_view Bytes) {
  // The temporary stream is flushed and closed at the end of this statement.
  std::ofstream(FileName, std::ios::binary).write(Bytes.data(), Bytes.size());
}

// An empty output with exit status zero still counts as success; only has_value tells the two
// apart.
std::optional<std::string> RunCommand(const std::string& CommandLine) {
  FILE* pipe = popen(CommandLine.c_str(), "r");
  if (!pipe) return std::nullopt;
  std::string output;
  char buffer[4096];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
    output.append(buffer, n);
  // pclose gives the command's exit status; any nonzero status discards the output already read.
  if (pclose(pipe) != 0) return std::nullopt;
  return output;
}

bool HasPillow() {
  // A function-local static, so Python is probed once per process.
  static const bool available =
      RunCommand("/usr/bin/python3 -c 'import PIL.Image, PIL.ImageCms' 2>/dev/null").has_value();
  return available;
}

bool HasTool(const std::string& Name) {
  // command -v exits zero only when the name resolves; its output is thrown away.
  return RunCommand("command -v " + Quoted(Name) + " >/dev/null 2>&1").has_value();
}

std::optional<std::string> RunPython(const std::string& Program,
                                     const std::vector<std::string>& Args) {
  // The program and each argument are quoted separately, so each reaches python3 as one argument
  // and the script finds Args in sys.argv[1:].
  std::string command = "/usr/bin/python3 -c " + Quoted(Program);
  for (const std::string& arg : Args)
    command += " " + Quoted(arg);
  return RunCommand(command);
}

std::string LinearRgbProfile() {
  const cmsCIExyY white{0.3127, 0.3290, 1.0};
  const cmsCIExyYTRIPLE primaries{{0.64, 0.33, 1.0}, {0.30, 0.60, 1.0}, {0.15, 0.06, 1.0}};
  // Gamma 1.0 is the identity curve, shared by all three channels.
  cmsToneCurve* curve = cmsBuildGamma(nullptr, 1.0);
  cmsToneCurve* curves[3] = {curve, curve, curve};
  cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
  // Little CMS keeps its own copy of the curves in the profile, so the curve can go now.
  cmsFreeToneCurve(curve);
  cmsUInt32Number size = 0;
  // The first call, with no buffer, only reports the size needed; the second writes that many
  // bytes.
  cmsSaveProfileToMem(profile, nullptr, &size);
  std::string bytes(size, '\0');
  cmsSaveProfileToMem(profile, bytes.data(), &size);
  cmsCloseProfile(profile);
  return bytes;
}

uint32_t TPicture::At(int X, int Y) const {
  return PixelAt(Pixels.data(), Size.Width, X, Y);
}

// Only EImageDecodeError is turned into nothing; any other exception still propagates to the test.
std::optional<TPicture> Decode(std::string_view Data, const detail::TSizeChooser& Choose,
                               int QuarterTurns) {
  TMemoryStream stream{std::string(Data)};
  try {
    const detail::TDecodedImage image = detail::DecodeImage(stream, {Choose, QuarterTurns});
    const auto* bytes = reinterpret_cast<const uint8_t*>(image.Pixels.get());
    // The size_t cast keeps Width * Height * 4 from overflowing int before the copy.
    return TPicture{image.Size, {bytes, bytes + size_t(image.Size.Width) * image.Size.Height * 4}};
  } catch (const detail::EImageDecodeError&) {
    return std::nullopt;
  }
}

std::string DecodeFailure(std::string_view Data) {
  TMemoryStream stream{std::string(Data)};
  try {
    detail::DecodeImage(stream);
  } catch (const detail::EImageDecodeError& e) {
    return e.what();
  }
  return "";
}

detail::TImageSize ProbedSize(std::string_view Data) {
  TMemoryStream stream{std::string(Data)};
  try {
    return detail::ReadImageSize(stream);
  } catch (const detail::EImageDecodeError&) {
    return {};
  }
}

uint32_t PixelAt(const uint8_t* Bgra, int Width, int X, int Y) {
  // Rows are Width * 4 bytes apart: in a 48-wide picture, (2, 1) starts at byte (1 * 48 + 2) * 4 =
  // 200.
  const uint8_t* p = Bgra + (size_t(Y) * Width + X) * 4;
  return uint32_t{p[3]} << 24 | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
}

::testing::AssertionResult ColorNear(uint32_t Actual, uint32_t Expected, int Tolerance) {
  // Shifts 0, 8, 16 and 24 visit blue, green, red and alpha; 0xFFB9BCBC against 0xFFBCBCBC with
  // Tolerance 3 passes, since red differs by exactly 3.
  for (int shift = 0; shift < 32; shift += 8) {
    const int a = Actual >> shift & 0xFF;
    const int e = Expected >> shift & 0xFF;
    if (std::abs(a - e) > Tolerance) {
      return ::testing::AssertionFailure()
             << Hex(Actual) << " is not within " << Tolerance << " of " << Hex(Expected);
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace lx::test
