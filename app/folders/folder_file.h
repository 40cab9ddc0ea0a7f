#pragma once
// Reading a small settings file that lives in a folder the user chose (desktop.ini,
// .directory) before it is rewritten.

#include <cstdint>
#include <string>

struct TFolderFile {
  std::string Bytes;
  // When something other than a regular file has the name (a symbolic link, a FIFO), one
  // line for the user saying that its entries were not read; empty otherwise.
  std::string Unread;
};

// The bytes of FileName, or nothing when there is no such file or it is not a regular file.
// A symbolic link is not followed (it may point anywhere, a private file included): it reads
// as no file, Unread says so, and the caller's replacement puts a regular file in its place.
// A file that exists but cannot be read, or is larger than MaxSize, raises EReadError:
// rewriting it would lose what it holds.
TFolderFile ReadFolderFile(const std::string& FileName, int64_t MaxSize);
