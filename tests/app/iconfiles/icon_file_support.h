#pragma once
// Shared helpers of the icon file tests: scratch folders, byte readers, external tools.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "scene/core/bitmap.h"
#include "support/scratch_folder.h"

namespace icontest {

using ::TScratchFolder;

std::string ReadFile(const std::string& FileName);
void WriteFile(const std::string& FileName, const std::string& Bytes);

uint32_t LE16(const std::string& Bytes, size_t At);
uint32_t LE32(const std::string& Bytes, size_t At);
uint32_t BE16(const std::string& Bytes, size_t At);
uint32_t BE32(const std::string& Bytes, size_t At);
uint8_t Byte(const std::string& Bytes, size_t At);

using TBytes = std::vector<uint8_t>;
// The reading side of the icns channel packing, kept independent of the writer: the first
// Count bytes a reader gets from Packed starting at At; moves At past them. Raises
// std::runtime_error on data a reader would reject.
TBytes Unpack(const std::string& Packed, size_t& At, size_t Count);

// A Size x Size bitmap whose every pixel differs from its neighbours: straight colour
// (x * 7 + Seed, y * 11, x + y * 3) with alpha Alpha, stored premultiplied as bitmaps are.
std::unique_ptr<TlxBitmap> PatternBitmap(int Size, int Seed = 0, uint8_t Alpha = 255);

struct TIcnsElement {
  std::string Type;
  std::string Data;
};
// The elements of a Mac icon file, walked as a reader does; bad length fields fail the test.
std::vector<TIcnsElement> IcnsElements(const std::string& File);

// Runs Body in a forked child and returns its result, or -1 when the child did not end
// normally. With DropPrivileges a root process first becomes "nobody" (uid and gid 65534), so
// that file permissions apply to it as to any user.
int RunInChild(const std::function<int()>& Body, bool DropPrivileges = false);

// 0 when Save returns, 1 when it raises Expected, 2 when it raises anything else.
template <class Expected, class Action>
int OutcomeOf(Action Save) {
  try {
    Save();
    return 0;
  } catch (const Expected&) {
    return 1;
  } catch (...) {
    return 2;
  }
}

// What an external program printed and how it ended.
struct TToolResult {
  int ExitCode = -1;
  std::string Output;  // standard output
  std::string Errors;  // standard error
};
TToolResult RunTool(const std::vector<std::string>& Arguments);
// True when the program exists and can be run; for Python, when it can import Module.
bool HaveTool(const std::string& Program);
bool HavePythonModule(const std::string& Module);
inline const char* const kPython = "/usr/bin/python3";

// Decodes every image of an icon file (or a single picture) with Pillow into OutFolder as
// "<width>.rgba", straight RGBA rows from the top; prints "<width> <height>" per image.
TToolResult PillowDecode(const std::string& FileName, const std::string& OutFolder);

// The bitmap's pixels as straight RGBA bytes, rows from the top.
std::string StraightRgba(const TlxBitmap& Bitmap);
// The largest difference of any channel byte; -1 when the lengths differ.
int MaxDifference(const std::string& A, const std::string& B);

struct TPamImage {
  int Width = 0, Height = 0;
  std::string Rgba;
};
// The RGB_ALPHA images of a PAM stream; stops at anything else.
std::vector<TPamImage> ParsePam(const std::string& Stream);

}  // namespace icontest

// Skips the running test, saying which program is missing.
#define SKIP_WITHOUT_TOOL(Program) \
  if (!icontest::HaveTool(Program)) GTEST_SKIP() << Program << " is not installed; skipping"
#define SKIP_WITHOUT_PILLOW()             \
  if (!icontest::HavePythonModule("PIL")) \
  GTEST_SKIP() << "Pillow for /usr/bin/python3 is not installed; skipping"
