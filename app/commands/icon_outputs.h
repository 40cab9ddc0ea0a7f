#pragma once
// What the batch commands write from a picture: a Windows icon, a Mac icon in the legacy or
// the modern layout, the 256-pixel PNG, or a Linux icon theme's set of PNG files.

#include <string>
#include <string_view>
#include <vector>

class TSquarePicture;
struct TStylePackage;

enum TOutputFormat { ofIco, ofIcns, ofIcnsModern, ofPng, ofHicolor };

// "ico", "icns", "png" or "hicolor" in any case; Modern picks the modern Mac layout for
// "icns". Raises TCommandError for other names.
TOutputFormat ParseOutputFormat(std::string_view Name, bool Modern);
// The format an output file's extension names; raises TCommandError without one.
TOutputFormat FormatOfOutputFile(const std::string& FileName, bool Modern);
// The extension of the file a format writes, with its dot; empty for hicolor, which writes
// a folder tree.
std::string OutputExtension(TOutputFormat Format);
// The largest icon the format stores.
int LargestIconSize(TOutputFormat Format);

// The sizes of the freedesktop.org "hicolor" theme folders written.
inline constexpr int HicolorSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};
// Where the hicolor theme keeps an application icon of Size pixels below Folder:
// Folder/hicolor/SizexSize/apps/Name.png.
std::string HicolorIconFile(const std::string& Folder, int Size, const std::string& Name);

// The name that stands for standard input as INPUT and for standard output as OUTPUT.
inline constexpr std::string_view StandardStream = "-";

// Writes Picture in Format. Target is the output file ("-": standard output), or for hicolor
// the folder the theme folder goes into, Name then being the icon's name; the theme's files
// are all written before any of them is moved into place. With a Style, the 256-pixel crop
// is rendered through it first, as the studio's window does (formats up to 256 pixels only).
// Raises the stream errors (naming the file and the system's reason); the files already
// there are then unchanged.
void WriteIconOutput(TSquarePicture& Picture, TOutputFormat Format, const std::string& Target,
                     const std::string& Name, const TStylePackage* Style = nullptr);
