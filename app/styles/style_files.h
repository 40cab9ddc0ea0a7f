#pragma once
// The style package files the studio offers: the shipped ones by name, then every package in
// the user's folder ("custom_N.wisp" by number, then any other name), as the gallery shows
// them and the batch commands name them.

#include <filesystem>
#include <string>
#include <vector>

#include "app/app_paths.h"

struct TStyleFile {
  std::filesystem::path File;
  bool User = false;
  // The file name without ".wisp": how the command line names the style.
  std::string Name() const { return File.stem().string(); }
};

// A "*.wisp" file that is not offered, and why, in a few words.
struct TSkippedStyleFile {
  std::filesystem::path File;
  std::string Reason;
};

struct TStyleFiles {
  std::vector<TStyleFile> Found;
  std::vector<TSkippedStyleFile> Skipped;
};

// Every package file of both folders, in gallery order. The directory order of the file
// system is arbitrary, so each group is sorted. Passed over, and listed as skipped: what is
// no regular file, and a "custom_" file among the shipped ones (that prefix marks styles the
// program may delete).
TStyleFiles FindStyleFiles(const TStyleFolders& Folders);
// One line on standard error saying that File is not offered, and why.
void ReportSkippedStyle(const std::filesystem::path& File, const std::string& Reason);
// The user style file the editor writes next: "custom_N.wisp" with the smallest N from 1 up
// that is not taken in UserFolder.
std::filesystem::path NextUserStyleFile(const std::filesystem::path& UserFolder);
// The package a command line names: a path when it ends in ".wisp" or holds a slash, else
// the name of an installed style (a user style of that name wins, as it is newer). Raises
// EFOpenError when nothing of that name is installed.
std::filesystem::path ResolveStyleFile(const std::string& NameOrFile, const TStyleFolders& Folders);
