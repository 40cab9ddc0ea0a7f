#pragma once
// The pictures inside the window layouts (tool button icons, the about picture, the style
// editor's default layers, its checkerboard and waste bin), drawn at build time with the scene
// library's canvas.

#include <memory>
#include <string_view>
#include <vector>

class TlxBitmap;

// Every picture name PaintWindowPicture knows.
const std::vector<std::string_view>& WindowPictureNames();
// The picture Name drawn at Width x Height; nullptr for an unknown name. Needs the canvas
// installed (InstallCairoCanvas).
std::unique_ptr<TlxBitmap> PaintWindowPicture(std::string_view Name, int Width, int Height);
