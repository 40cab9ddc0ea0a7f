/*
 * Reads a settings file in a folder without following links. A missing file gives empty bytes, a
 * link or other non-regular file gives empty bytes with an Unread note, and a file that is
 * unreadable or too large raises EReadError.
 */
#include "app/folders/folder_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "runtime/exceptions.h"

namespace {

[[noreturn]] void RaiseReadError(const std::string& FileName, const std::string& Reason) {
  throw EReadError("Cannot read file \"" + FileName + "\". " + Reason);
}

}  // namespace

TFolderFile ReadFolderFile(const std::string& FileName, int64_t MaxSize) {
  const auto unread = [&](const char* What) {
    return TFolderFile{{},
                       "'" + FileName + "' is " + What +
                           ": its entries were not read, and a new file takes its place"};
  };
  // Non-blocking, so that a FIFO in the file's place cannot hold the open up.
  const int fd = open(FileName.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) return {};
  struct stat info;
  // ELOOP can have other causes, so lstat confirms a link before it counts as one; anything else
  // raises.
  if (fd < 0 && errno == ELOOP && lstat(FileName.c_str(), &info) == 0 && S_ISLNK(info.st_mode))
    return unread("a symbolic link");
  if (fd < 0) RaiseReadError(FileName, std::strerror(errno));
  TFolderFile file;
  const bool regular = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  if (regular && info.st_size <= MaxSize) {
    file.Bytes.resize(static_cast<size_t>(info.st_size));
    // A short read shrinks the bytes to what came; a failed read (-1) leaves them empty.
    file.Bytes.resize(std::max<ssize_t>(0, read(fd, file.Bytes.data(), file.Bytes.size())));
  }
  close(fd);
  if (regular && info.st_size > MaxSize) RaiseReadError(FileName, "File too large");
  return regular ? file : unread("not a regular file");
}
