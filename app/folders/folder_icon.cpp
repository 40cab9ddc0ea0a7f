#include "app/folders/folder_icon.h"

#include <filesystem>

#include "app/folders/desktop_ini.h"
#include "app/folders/file_attributes.h"
#include "app/folders/folder_file.h"
#include "app/iconfiles/atomic_file.h"
#include "app/iconfiles/ico_writer.h"
#include "runtime/exceptions.h"
#include "runtime/stream.h"
#include "runtime/wide_string_list.h"

namespace {

constexpr int FolderIconAttributes = faReadOnly | faHidden | faSystem;
// A desktop.ini holds a few lines; a larger file is no desktop.ini to rewrite.
constexpr int64_t MaxDesktopIniSize = 1 << 20;

}  // namespace

void AssignFolderIcon(const std::string& Folder, const TIconSet& Icons) {
  std::error_code error;
  if (Folder.empty() || !std::filesystem::is_directory(Folder, error)) return;
  const std::string base = Folder.back() == '/' ? Folder : Folder + "/";
  const std::string iconFile = base + "folder.ico";
  const std::string iniFile = base + "desktop.ini";

  TlxWideStrings lines;
  ReadDesktopIni(ReadFolderFile(iniFile, MaxDesktopIniSize), lines);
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
