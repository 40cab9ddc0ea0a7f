#include "app/folder_icon.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "app/desktop_ini.h"
#include "app/file_attributes.h"
#include "app/iconfiles/atomic_file.h"
#include "app/iconfiles/ico_writer.h"
#include "runtime/exceptions.h"
#include "runtime/stream.h"
#include "runtime/wide_string_list.h"

namespace {

constexpr int FolderIconAttributes = faReadOnly | faHidden | faSystem;
// A desktop.ini holds a few lines; a larger file is no desktop.ini to rewrite.
constexpr int64_t MaxDesktopIniSize = 1 << 20;

[[noreturn]] void RaiseReadError(const std::string& FileName, const std::string& Reason) {
  throw EReadError("Cannot read file \"" + FileName + "\". " + Reason);
}

// The lines of the folder's desktop.ini, when it is a regular file. A symbolic link is not
// followed (it may point anywhere, a private file included) and gets replaced. A file that
// exists but cannot be read raises: rewriting it would lose the user's entries.
void LoadDesktopIni(const std::string& FileName, TlxWideStrings& Lines) {
  const int fd = open(FileName.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0 && (errno == ENOENT || errno == ELOOP)) return;
  if (fd < 0) RaiseReadError(FileName, std::strerror(errno));
  struct stat info;
  std::string bytes;
  const bool regular = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  if (regular && info.st_size <= MaxDesktopIniSize) {
    bytes.resize(static_cast<size_t>(info.st_size));
    bytes.resize(std::max<ssize_t>(0, read(fd, bytes.data(), bytes.size())));
  }
  close(fd);
  if (regular && info.st_size > MaxDesktopIniSize) RaiseReadError(FileName, "File too large");
  ReadDesktopIni(bytes, Lines);
}

}  // namespace

void AssignFolderIcon(const std::string& Folder, const TIconSet& Icons) {
  std::error_code error;
  if (Folder.empty() || !std::filesystem::is_directory(Folder, error)) return;
  const std::string base = Folder.back() == '/' ? Folder : Folder + "/";
  const std::string iconFile = base + "folder.ico";
  const std::string iniFile = base + "desktop.ini";

  TlxWideStrings lines;
  LoadDesktopIni(iniFile, lines);
  // Relative to the folder, as Windows resolves it: the folder may be read on a USB stick
  // or a shared drive, where no Linux path means anything.
  SetIconResource(lines, u"folder.ico,0");

  // Both files are complete before either replaces its old version; the names get regular
  // files of their own, whatever was there (a link, a read-only file).
  TFileReplacement icon(iconFile, rmReplaceEntry);
  TFileReplacement ini(iniFile, rmReplaceEntry);
  icon.Write([&](TStream& Out) {
    SaveIcoToStream(*Icons[0], *Icons[1], *Icons[2], *Icons[3], *Icons[4], *Icons[5], Out);
  });
  ini.Write([&](TStream& Out) { lines.SaveToStream(Out); });
  icon.Commit();
  ini.Commit();
  SetFileAttributes(iconFile, FolderIconAttributes);
  SetFileAttributes(iniFile, FolderIconAttributes);
}
