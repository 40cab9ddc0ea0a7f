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

std::string ReadFolderFile(const std::string& FileName, int64_t MaxSize) {
  // Non-blocking, so that a FIFO in the file's place cannot hold the open up.
  const int fd = open(FileName.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0 && (errno == ENOENT || errno == ELOOP)) return {};
  if (fd < 0) RaiseReadError(FileName, std::strerror(errno));
  struct stat info;
  std::string bytes;
  const bool regular = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  if (regular && info.st_size <= MaxSize) {
    bytes.resize(static_cast<size_t>(info.st_size));
    bytes.resize(std::max<ssize_t>(0, read(fd, bytes.data(), bytes.size())));
  }
  close(fd);
  if (regular && info.st_size > MaxSize) RaiseReadError(FileName, "File too large");
  return bytes;
}
