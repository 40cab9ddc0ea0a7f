#pragma once
// Style packages that come from elsewhere (opened from a file manager or named on the
// command line): told from pictures by their content, compared with the installed styles,
// and copied among the user's own under a name of their own.

#include <filesystem>
#include <string>

#include "app/app_paths.h"

struct TStylePackage;

// Whether File begins with a style package's magic, whatever its name. False for a file that
// cannot be read, and at once for what is no regular file (a pipe is never waited on).
bool IsStylePackageFile(const std::filesystem::path& File);
// Whether A and B are the same style: the same distortion and the same layer pictures, pixel
// for pixel.
bool SameStyle(const TStylePackage& A, const TStylePackage& B);
// The name a package file is known by, as "pictoforge styles" lists it: its file name
// without ".wisp".
std::string StyleNameOf(const std::filesystem::path& File);
// Copies the package File, byte for byte, into the user's style folder (created when
// missing) under the file's own name, or with "-2", "-3"... added when an installed style or
// a file there already has that name; returns the new file. File is copied only when it
// reads as a package: otherwise EStylePackageError or a stream error is raised and nothing
// is written.
std::filesystem::path AddToUserStyles(const std::filesystem::path& File,
                                      const TStyleFolders& Folders);
