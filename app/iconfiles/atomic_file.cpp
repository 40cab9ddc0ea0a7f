#include "app/iconfiles/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "app/iconfiles/temporary_files.h"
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

// Overwriting through a symbolic link must replace the file it points to, as writing in
// place would, and leave the link itself alone.
std::string ResolveLink(const std::string& FileName) {
  struct stat info;
  if (lstat(FileName.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return FileName;
  char* resolved = realpath(FileName.c_str(), nullptr);
  if (!resolved) return FileName;
  std::string target = resolved;
  std::free(resolved);
  return target;
}

// What the target already is. A folder in its place is refused; when the replacement stands
// for writing in place, so is a file the user may not write.
std::optional<struct stat> CheckReplaceable(const std::string& Target, const std::string& FileName,
                                            TReplaceMode Mode) {
  struct stat info;
  const int found =
      Mode == rmOverwrite ? stat(Target.c_str(), &info) : lstat(Target.c_str(), &info);
  if (found != 0) return std::nullopt;
  if (S_ISDIR(info.st_mode)) RaiseCreateError(FileName, EISDIR);
  if (Mode == rmOverwrite && faccessat(AT_FDCWD, Target.c_str(), W_OK, AT_EACCESS) != 0)
    RaiseCreateError(FileName, errno);
  return info;
}

std::string UniqueSuffix(int Attempt) {
  const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
  return std::to_string(getpid()) + "-" + std::to_string(ticks) + "-" + std::to_string(Attempt);
}

// A new, exclusively created, hidden file in Folder named after Target, with Mode's
// permissions (or the usual ones).
std::string CreateTemporary(const std::string& Folder, const std::string& Target,
                            const std::string& FileName, std::optional<mode_t> Mode) {
  // Short enough that a long target name still leaves room for the suffix.
  const std::string stem = Folder + "/." + BaseNameOf(Target).substr(0, 200) + ".";
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string candidate = stem + UniqueSuffix(attempt) + ".tmp";
    const int fd = CreateTemporaryFile(candidate, 0666);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) RaiseCreateError(FileName, errno);
    if (Mode) fchmod(fd, *Mode);
    close(fd);
    return candidate;
  }
  RaiseCreateError(FileName, EEXIST);
}

// Makes the rename itself durable. Best effort: the new content is already in place and
// complete, so a failure here is no reason to report the save as failed.
void SyncFolder(const std::string& Folder) {
  const int fd = open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

TFileReplacement::TFileReplacement(const std::string& FileName, TReplaceMode Mode,
                                   const std::string& TemporaryFolder)
    : FileName(FileName), Target(Mode == rmOverwrite ? ResolveLink(FileName) : FileName) {
  const std::optional<struct stat> existing = CheckReplaceable(Target, FileName, Mode);
  // Truncating in place would have kept the file's mode; so does an overwriting replacement.
  std::optional<mode_t> mode;
  if (existing && Mode == rmOverwrite) mode = existing->st_mode & 0777;
  Temporary = CreateTemporary(TemporaryFolder.empty() ? FolderOf(Target) : TemporaryFolder, Target,
                              FileName, mode);
}

TFileReplacement::~TFileReplacement() {
  if (!Temporary.empty()) RemoveTemporary(Temporary);
}

void TFileReplacement::Write(const std::function<void(TStream&)>& Write) {
  TFileStream stream(Temporary, fmOpenReadWrite, FileName);
  Write(stream);
  stream.Flush();
}

void TFileReplacement::Commit() {
  if (!RenameTemporary(Temporary, Target)) RaiseCreateError(FileName, errno);
  Temporary.clear();
  SyncFolder(FolderOf(Target));
}

void TFileReplacements::Add(const std::string& FileName, TReplaceMode Mode,
                            const std::function<void(TStream&)>& Write,
                            const std::string& TemporaryFolder) {
  Files.push_back(std::make_unique<TFileReplacement>(FileName, Mode, TemporaryFolder));
  Files.back()->Write(Write);
}

void TFileReplacements::Commit() {
  for (const std::unique_ptr<TFileReplacement>& file : Files)
    file->Commit();
  Files.clear();
}

void SaveFileAtomically(const std::string& FileName, const std::function<void(TStream&)>& Write) {
  TFileReplacement replacement(FileName, rmOverwrite);
  replacement.Write(Write);
  replacement.Commit();
}
