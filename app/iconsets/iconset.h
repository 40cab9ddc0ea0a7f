#pragma once
// The folder of PNG files macOS's iconutil turns into a Mac icon: NAME.iconset with Apple's
// file names, each point size at 1x and 2x.

#include <string>
#include <vector>

#include "app/iconsets/set_file.h"

// One image of a Mac icon: its size in points and its scale.
struct TMacIconSlot {
  int Points;
  int Scale;
  int Pixels() const { return Points * Scale; }
  // Apple's name for it: icon_16x16.png, icon_16x16@2x.png...
  std::string FileName() const;
};

// 16, 32, 128, 256 and 512 points, each at 1x and 2x: the images iconutil wants.
inline constexpr TMacIconSlot MacIconSlots[] = {{16, 1},  {16, 2},  {32, 1},  {32, 2},  {128, 1},
                                                {128, 2}, {256, 1}, {256, 2}, {512, 1}, {512, 2}};

// The files of Name.iconset: one PNG for each slot.
std::vector<TSetFile> IconsetFiles(const std::string& Name);
