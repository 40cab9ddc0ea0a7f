// The main window's saving: the icon set as a Mac or Windows icon, a PNG or a folder's icon,
// and folder icons for folders dropped on the largest preview.

#include <cstdio>
#include <filesystem>

#include "app/folders/folder_icon.h"
#include "app/iconfiles/atomic_file.h"
#include "app/iconfiles/icns_writer.h"
#include "app/iconfiles/ico_writer.h"
#include "app/window/main_form.h"
#include "platform/dialogs.h"
#include "runtime/exceptions.h"
#include "scene/controls/popup_box.h"
#include "scene/core/bitmap.h"
#include "scene/core/filter.h"
#include "scene/objects/image.h"

namespace {

constexpr const char* BaseName = "myicon";

// The picture in the format its file name's extension names (PNG for any other), replacing
// the file only once it is complete.
void SavePicture(TlxBitmap& Picture, const std::string& FileName) {
  std::string format = std::filesystem::path(FileName).extension().string();
  if (!format.empty()) format.erase(0, 1);
  SaveFileAtomically(FileName, [&](TStream& Stream) {
    if (!CreateDefaultFilter()->SaveToStream(Stream, Picture, format, {}))
      throw EWriteError("Cannot encode the picture for \"" + FileName + "\"");
  });
}

}  // namespace

TSaveFormat TfrmMain::SaveFormat() const {
  const int index = PopupFormat->ItemIndex();
  return index >= sfMacIcon && index <= sfFolderIcon ? TSaveFormat(index) : sfWindowsIcon;
}

void TfrmMain::btnSaveClick(TObject*) {
  for (TSaveDialog* dialog : {IcnsSave, IcoSave, PngSave})
    dialog->SetFileName(std::string(BaseName) + "." + dialog->DefaultExt());
  SaveIcon(SaveFormat());
}

void TfrmMain::SaveIcon(TSaveFormat Format) {
  auto bitmap = [this](int Size) -> TlxBitmap& { return *SizeImage(Size)->Bitmap(); };
  switch (Format) {
    case sfMacIcon:
      if (IcnsSave->Execute())
        SaveIcnsFile(bitmap(16), bitmap(32), bitmap(48), bitmap(128), bitmap(256),
                     IcnsSave->FileName());
      break;
    case sfWindowsIcon:
      if (IcoSave->Execute())
        SaveIcoFile(bitmap(16), bitmap(32), bitmap(48), bitmap(64), bitmap(128), bitmap(256),
                    IcoSave->FileName());
      break;
    case sfPng:
      if (PngSave->Execute()) SavePicture(bitmap(256), PngSave->FileName());
      break;
    case sfFolderIcon: {
      TSelectDirectoryDialog dialog(nullptr);
      dialog.SetTitle("Choose the Folder");
      if (dialog.Execute()) AssignFolderIcons({dialog.FileName()});
      break;
    }
  }
}

// Windows reads the folder's desktop.ini (also from a shared drive or a stick); Linux file
// managers read the GIO metadata or the .directory file. Where the metadata service is not
// running the other two still take effect, so its absence is not an error here. A settings
// file that was a link is replaced without being read, which is worth a line.
void TfrmMain::AssignFolderIcons(const std::vector<std::string>& Folders) {
  TIconSet icons;
  for (size_t i = 0; i < IconSizes.size(); ++i)
    icons[i] = SizeImage(IconSizes[i])->Bitmap();
  for (const std::string& folder : Folders) {
    for (const std::string& line : AssignFolderIcon(folder, icons, fiBoth).Unread)
      std::fprintf(stderr, "pictoforge: %s\n", line.c_str());
  }
}

void TfrmMain::image256DragOver(TObject*, const TlxDragObject& Data, TlxPoint, bool& Accept) {
  Accept = !Data.Files.empty();
}

void TfrmMain::image256DragDrop(TObject*, const TlxDragObject& Data, TlxPoint) {
  AssignFolderIcons(Data.Files);
}
