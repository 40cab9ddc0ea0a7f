#include "app/folder_icon.h"

#include <filesystem>

#include "app/file_attributes.h"
#include "app/iconfiles/atomic_file.h"
#include "app/iconfiles/ico_writer.h"
#include "runtime/unicode.h"
#include "runtime/wide_string_list.h"

namespace {

constexpr int FolderIconAttributes = faReadOnly | faHidden | faSystem;

// Points IconResource at the icon, keeping every other line of an existing UTF-16 file.
void UpdateDesktopIni(TlxWideStrings& Lines, const std::string& IconFile) {
  const std::u16string line = u"IconResource=" + Utf8ToUtf16(IconFile + ",0");
  if (Lines.Count() == 0) {
    Lines.SetLines({u"[.ShellClassInfo]", line});
    return;
  }
  const int index = Lines.IndexOfName(u"IconResource");
  if (index >= 0)
    Lines.SetStrings(index, line);
  else
    Lines.Add(line);
}

}  // namespace

void AssignFolderIcon(const std::string& Folder, const TIconSet& Icons) {
  std::error_code error;
  if (Folder.empty() || !std::filesystem::is_directory(Folder, error)) return;
  const std::string base = Folder.back() == '/' ? Folder : Folder + "/";
  const std::string iconFile = base + "folder.ico";
  const std::string iniFile = base + "desktop.ini";

  // Left read-only by an earlier run; make them replaceable again.
  SetFileAttributes(iconFile, 0);
  SetFileAttributes(iniFile, 0);

  SaveIcoFile(*Icons[0], *Icons[1], *Icons[2], *Icons[3], *Icons[4], *Icons[5], iconFile);
  SetFileAttributes(iconFile, FolderIconAttributes);

  TlxWideStrings lines;
  if (std::filesystem::exists(iniFile, error)) lines.LoadFromFile(iniFile);
  UpdateDesktopIni(lines, iconFile);
  SaveFileAtomically(iniFile, [&](TStream& Stream) { lines.SaveToStream(Stream); });
  SetFileAttributes(iniFile, FolderIconAttributes);
}
