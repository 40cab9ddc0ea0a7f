#pragma once
// The pictures inside the shipped styles: message icons and grips, drawn with the scene
// library's canvas at build time so that the styles carry no picture taken from elsewhere.

#include <memory>
#include <string_view>
#include <vector>

class TlxBitmap;

// Every picture name PaintStylePicture knows.
const std::vector<std::string_view>& StylePictureNames();
// The picture Name drawn at Width x Height; nullptr for an unknown name. Needs the canvas
// installed (InstallCairoCanvas).
std::unique_ptr<TlxBitmap> PaintStylePicture(std::string_view Name, int Width, int Height);
