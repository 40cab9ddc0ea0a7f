#pragma once
// The style package files the studio offers: the shipped ones by name, then the user's own
// ("custom_N.wisp") by number, as the gallery shows them and the batch commands name them.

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

// Every package file of both folders, in gallery order. The directory order of the file
// system is arbitrary, so each group is sorted. A "custom_" file among the shipped ones is
// passed over: that prefix marks styles the program may delete.
std::vector<TStyleFile> FindStyleFiles(const TStyleFolders& Folders);
// The user style file the editor writes next: "custom_N.wisp" with the smallest N from 1 up
// that is not taken in UserFolder.
std::filesystem::path NextUserStyleFile(const std::filesystem::path& UserFolder);
// The package a command line names: a path when it ends in ".wisp" or holds a slash, else
// the name of an installed style (a user style of that name wins, as it is newer). Raises
// EFOpenError when nothing of that name is installed.
std::filesystem::path ResolveStyleFile(const std::string& NameOrFile, const TStyleFolders& Folders);
