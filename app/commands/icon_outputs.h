#pragma once
// What the batch commands write from a picture: a Windows icon or cursor, a Mac icon in the legacy
// or the modern layout, the 256-pixel PNG, or a Linux icon theme's set of PNG files.

#include <string>
#include <string_view>
#include <vector>

class TSquarePicture;
struct TIconOptions;
struct TStylePackage;

enum TOutputFormat {
  ofIco,
  ofCur,
  ofIcns,
  ofIcnsModern,
  ofPng,
  ofHicolor,
  ofFavicon,
  ofIconset,
  ofAppIconSet,
};

// "ico", "cur", "icns", "png", "hicolor", "favicon", "iconset" or "appiconset" in any case; Modern
// picks the modern Mac layout for "icns". Raises TCommandError for other names.
TOutputFormat ParseOutputFormat(std::string_view Name, bool Modern);
// The format an output file's extension names; raises TCommandError without one.
TOutputFormat FormatOfOutputFile(const std::string& FileName, bool Modern);
// The name --format takes for Format.
std::string OutputFormatName(TOutputFormat Format);
// Whether the format writes a set of files into a folder rather than one file.
bool WritesFolder(TOutputFormat Format);
// The extension of the file a format writes, with its dot; empty for the formats that write
// a folder.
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

// The files an output writes: Target itself, for a PNG of several sizes Target's name with
// "-SIZE" before the extension for each size, for hicolor the theme's files below the
// folder Target, named after Name, and for the other sets their files in the folder Target.
std::vector<std::string> OutputFiles(TOutputFormat Format, const TIconOptions& Options,
                                     const std::string& Target, const std::string& Name);

// Writes Picture in Format with the sizes and encodings of Options. Target is the output file
// ("-": standard output), or for hicolor the folder the theme folder goes into, Name then
// being the icon's name. The files of an output of several files are all written before any
// of them is moved into place. With a Style, the 256-pixel crop is rendered through it first,
// as the studio's window does (icons up to 256 pixels only). Raises the stream errors (naming
// the file and the system's reason); the files already there are then unchanged.
void WriteIconOutput(TSquarePicture& Picture, TOutputFormat Format, const TIconOptions& Options,
                     const std::string& Target, const std::string& Name,
                     const TStylePackage* Style = nullptr);
