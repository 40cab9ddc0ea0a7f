#include "app/folders/linux_folder_icon.h"

#include <gio/gio.h>

#include <filesystem>
#include <memory>

#include "app/folders/desktop_ini.h"
#include "app/folders/folder_file.h"
#include "app/iconfiles/atomic_file.h"
#include "runtime/exceptions.h"
#include "runtime/stream.h"
#include "runtime/unicode.h"
#include "runtime/wide_string_list.h"
#include "scene/core/bitmap.h"
#include "scene/core/filter.h"

namespace {

// A .directory holds a few lines; a larger file is no .directory to rewrite.
constexpr int64_t MaxDirectoryFileSize = 1 << 20;

struct TObjectUnref {
  void operator()(gpointer Object) const { g_object_unref(Object); }
};
using TFilePtr = std::unique_ptr<GFile, TObjectUnref>;
using TBusPtr = std::unique_ptr<GDBusConnection, TObjectUnref>;

struct TErrorFree {
  void operator()(GError* Error) const { g_error_free(Error); }
};
using TErrorPtr = std::unique_ptr<GError, TErrorFree>;

// The .directory with Icon pointing at the hidden picture. The "./" makes it relative to the
// folder, so that the folder keeps its icon when it moves.
std::string DirectoryFileText(const std::string& Existing) {
  TlxWideStrings lines;
  ReadDesktopIni(Existing, lines);
  SetIniValue(lines, u"Desktop Entry", u"Icon", u"./" + Utf8ToUtf16(LinuxFolderIconName));
  std::string text;
  for (const std::u16string& line : lines)
    text += Utf16ToUtf8(line) + "\n";
  return text;
}

// Sets metadata::custom-icon through GIO; returns why it could not, or nothing. The metadata
// service is reached over the session bus: without one GIO would only fail later and less
// clearly.
std::string SetCustomIconMetadata(const std::string& Folder, const std::string& IconFile) {
  GError* error = nullptr;
  const TBusPtr bus(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error));
  if (!bus) {
    TErrorPtr owned(error);
    return "no session bus, so GNOME Files, Nemo and Caja are not told about the icon";
  }
  const TFilePtr folder(g_file_new_for_path(Folder.c_str()));
  const TFilePtr icon(g_file_new_for_path(IconFile.c_str()));
  char* uri = g_file_get_uri(icon.get());
  const bool set = g_file_set_attribute_string(folder.get(), "metadata::custom-icon", uri,
                                               G_FILE_QUERY_INFO_NONE, nullptr, &error);
  g_free(uri);
  if (set) return {};
  TErrorPtr owned(error);
  return std::string("the file manager metadata could not be set (") + error->message +
         "), so GNOME Files, Nemo and Caja are not told about the icon";
}

}  // namespace

void StageLinuxFolderIcon(const std::string& Folder, TlxBitmap& Icon, TFileReplacements& Files,
                          std::vector<std::string>& Unread) {
  const std::filesystem::path base = std::filesystem::absolute(Folder);
  const std::string directoryFile = (base / ".directory").string();
  const TFolderFile existing = ReadFolderFile(directoryFile, MaxDirectoryFileSize);
  if (!existing.Unread.empty()) Unread.push_back(existing.Unread);
  const std::string directoryText = DirectoryFileText(existing.Bytes);

  Files.Add((base / LinuxFolderIconName).string(), rmReplaceEntry, [&](TStream& Out) {
    if (!CreateDefaultFilter()->SaveToStream(Out, Icon, "png", {}))
      throw EWriteError("Cannot encode the folder's icon picture");
  });
  Files.Add(directoryFile, rmReplaceEntry, [&](TStream& Out) { Out.WriteString(directoryText); });
}

std::string SetLinuxFolderIconMetadata(const std::string& Folder) {
  const std::filesystem::path base = std::filesystem::absolute(Folder);
  return SetCustomIconMetadata(base.string(), (base / LinuxFolderIconName).string());
}
