#pragma once
// The options that shape the icons of a format: which sizes (--sizes), which images of a
// Windows icon or cursor are PNG (--ico-png) and a cursor's hotspot (--hotspot).

#include <string>
#include <string_view>
#include <vector>

#include "app/commands/command_line.h"
#include "app/commands/icon_outputs.h"
#include "app/iconfiles/cur_writer.h"
#include "app/iconfiles/ico_writer.h"
#include "app/iconsets/set_file.h"

// The options convert takes for them.
inline constexpr TOptionRule IconOptionRules[] = {
    {"--sizes", true}, {"--ico-png", true}, {"--hotspot", true}};

// The sizes Windows 10 and 11 scale icons to, the preset "--sizes windows".
inline constexpr int WindowsIconSizes[] = {16, 20, 24, 32, 40, 48, 64, 96, 256};

struct TIconOptions {
  // The icon sizes written, ascending; empty for formats whose sizes are fixed.
  std::vector<int> Sizes;
  TIcoPng IcoPng = ipLarge;
  // A cursor's hotspot, in the units of its 256-pixel image.
  TCursorHotspot Hotspot;
  // What opaque icons are drawn on: the colour of --background, or white.
  TlxColor Background = DefaultIconBackground;
  // The largest icon written: the picture is decoded to keep at least this many pixels.
  int Largest = 256;
};

// The sizes Format writes when --sizes is not given; empty when they are fixed.
std::vector<int> DefaultIconSizes(TOutputFormat Format);
// A --sizes value: "windows", or whole numbers separated by commas, each a size Format can
// hold; sorted, repeats dropped. Raises TCommandError naming what is wrong.
std::vector<int> ParseIconSizes(std::string_view Text, TOutputFormat Format);
// The options of Line for Format; raises TCommandError for a value it cannot use or an option
// that means nothing for Format.
TIconOptions IconOptionsOf(const TCommandLine& Line, TOutputFormat Format);
