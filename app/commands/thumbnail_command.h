#pragma once
// "pictoforge thumbnail": a style package's picture for file managers, the style drawn on the
// shipped start picture, as the gallery shows it. The desktop's thumbnailer entry runs it.

#include <span>
#include <string_view>

extern const char* const ThumbnailCommandHelp;
// The side of the largest thumbnail written: the side a style is drawn at.
inline constexpr int LargestThumbnail = 256;
// Arguments are those after the command's name; returns the exit status. Raises
// TCommandError for usage errors and for a package that cannot be read.
int RunThumbnailCommand(std::span<const std::string_view> Arguments);
