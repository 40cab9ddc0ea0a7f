#include "app/iconfiles/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "runtime/exceptions.h"
#include "runtime/stream.h"

namespace {

[[noreturn]] void RaiseCreateError(const std::string& FileName, int Error) {
  throw EFCreateError("Cannot create file \"" + FileName + "\". " + std::strerror(Error));
}

std::string FolderOf(const std::string& Path) {
  const size_t slash = Path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : Path.substr(0, slash);
}

std::string BaseNameOf(const std::string& Path) {
  const size_t slash = Path.rfind('/');
  return slash == std::string::npos ? Path : Path.substr(slash + 1);
}

// Saving through a symbolic link must replace the file it points to, as writing in place
// would, and leave the link itself alone.
std::string ResolveLink(const std::string& FileName) {
  struct stat info;
  if (lstat(FileName.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return FileName;
  char* resolved = realpath(FileName.c_str(), nullptr);
  if (!resolved) return FileName;
  std::string target = resolved;
  std::free(resolved);
  return target;
}

// What the target already is; refuses what a plain create-or-truncate would refuse too: a
// folder in its place, or a file the user may not write.
std::optional<struct stat> CheckReplaceable(const std::string& Target,
                                            const std::string& FileName) {
  struct stat info;
  if (stat(Target.c_str(), &info) != 0) return std::nullopt;
  if (S_ISDIR(info.st_mode)) RaiseCreateError(FileName, EISDIR);
  if (faccessat(AT_FDCWD, Target.c_str(), W_OK, AT_EACCESS) != 0) RaiseCreateError(FileName, errno);
  return info;
}

// A new, exclusively created file beside the target. It is removed again unless it was
// committed by renaming it over the target.
class TTemporaryFile {
 public:
  TTemporaryFile(const std::string& Target, const std::string& FileName,
                 const std::optional<struct stat>& Existing) {
    // Hidden, and short enough that a long target name still leaves room for the suffix.
    const std::string stem = FolderOf(Target) + "/." + BaseNameOf(Target).substr(0, 200) + ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
      const std::string candidate = stem + UniqueSuffix(attempt) + ".tmp";
      const int fd = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd < 0 && errno == EEXIST) continue;
      if (fd < 0) RaiseCreateError(FileName, errno);
      Name = candidate;
      // Truncating in place would have kept the file's mode; so does the replacement.
      if (Existing) fchmod(fd, Existing->st_mode & 0777);
      close(fd);
      return;
    }
    RaiseCreateError(FileName, EEXIST);
  }
  ~TTemporaryFile() {
    if (!Name.empty()) unlink(Name.c_str());
  }
  TTemporaryFile(const TTemporaryFile&) = delete;
  TTemporaryFile& operator=(const TTemporaryFile&) = delete;

  const std::string& Path() const { return Name; }

  void RenameOver(const std::string& Target, const std::string& FileName) {
    if (rename(Name.c_str(), Target.c_str()) != 0) RaiseCreateError(FileName, errno);
    Name.clear();
  }

 private:
  static std::string UniqueSuffix(int Attempt) {
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    return std::to_string(getpid()) + "-" + std::to_string(ticks) + "-" + std::to_string(Attempt);
  }

  std::string Name;
};

// Makes the rename itself durable. Best effort: the new content is already in place and
// complete, so a failure here is no reason to report the save as failed.
void SyncFolder(const std::string& Folder) {
  const int fd = open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

void SaveFileAtomically(const std::string& FileName, const std::function<void(TStream&)>& Write) {
  const std::string target = ResolveLink(FileName);
  const std::optional<struct stat> existing = CheckReplaceable(target, FileName);
  TTemporaryFile temporary(target, FileName, existing);
  {
    TFileStream stream(temporary.Path(), fmOpenReadWrite);
    Write(stream);
    stream.Flush();
  }
  temporary.RenameOver(target, FileName);
  SyncFolder(FolderOf(target));
}
