#include "app/folders/folder_icon.h"

#include <filesystem>

#include "app/folders/desktop_ini.h"
#include "app/folders/file_attributes.h"
#include "app/folders/folder_file.h"
#include "app/folders/linux_folder_icon.h"
#include "app/iconfiles/atomic_file.h"
#include "app/iconfiles/ico_writer.h"
#include "runtime/exceptions.h"
#include "runtime/stream.h"
#include "runtime/wide_string_list.h"
#include "scene/core/bitmap.h"

namespace {

constexpr int FolderIconAttributes = faReadOnly | faHidden | faSystem;
// A desktop.ini holds a few lines; a larger file is no desktop.ini to rewrite.
constexpr int64_t MaxDesktopIniSize = 1 << 20;

std::string InFolder(const std::string& Folder, const char* Name) {
  return (Folder.back() == '/' ? Folder : Folder + "/") + Name;
}

}  // namespace

void StageWindowsFolderIcon(const std::string& Folder, const TIconSet& Icons,
                            TFileReplacements& Files, std::vector<std::string>& Unread) {
  const std::string iniFile = InFolder(Folder, "desktop.ini");
  const TFolderFile existing = ReadFolderFile(iniFile, MaxDesktopIniSize);
  if (!existing.Unread.empty()) Unread.push_back(existing.Unread);
  TlxWideStrings lines;
  ReadDesktopIni(existing.Bytes, lines);
  // Relative to the folder, as Windows resolves it: the folder may be read on a USB stick
  // or a shared drive, where no Linux path means anything.
  SetIconResource(lines, u"folder.ico,0");

  // The names get regular files of their own, whatever was there (a link, a read-only file).
  Files.Add(InFolder(Folder, "folder.ico"), rmReplaceEntry, [&](TStream& Out) {
    SaveIcoToStream(*Icons[0], *Icons[1], *Icons[2], *Icons[3], *Icons[4], *Icons[5], Out);
  });
  Files.Add(iniFile, rmReplaceEntry, [&](TStream& Out) { lines.SaveToStream(Out); });
}

void MarkWindowsFolderIcon(const std::string& Folder) {
  SetFileAttributes(InFolder(Folder, "folder.ico"), FolderIconAttributes);
  SetFileAttributes(InFolder(Folder, "desktop.ini"), FolderIconAttributes);
}

TFolderIconNotes AssignFolderIcon(const std::string& Folder, const TIconSet& Icons,
                                  TFolderIconForms Forms) {
  TFolderIconNotes notes;
  std::error_code error;
  if (Folder.empty() || !std::filesystem::is_directory(Folder, error)) return notes;
  TFileReplacements files;
  if (Forms & fiWindows) StageWindowsFolderIcon(Folder, Icons, files, notes.Unread);
  if (Forms & fiLinux) StageLinuxFolderIcon(Folder, *Icons[5], files, notes.Unread);
  files.Commit();
  if (Forms & fiWindows) MarkWindowsFolderIcon(Folder);
  if (Forms & fiLinux) notes.Metadata = SetLinuxFolderIconMetadata(Folder);
  return notes;
}
