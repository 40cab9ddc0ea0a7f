// The main window and style packages opened with the program: offered to the user's styles.

#include <filesystem>
#include <utility>

#include "app/styles/style_import.h"
#include "app/styles/style_item.h"
#include "app/styles/style_package.h"
#include "app/window/main_form.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "runtime/exceptions.h"
#include "runtime/stream.h"
#include "scene/controls/list_box.h"
#include "scene/core/bitmap.h"

void TfrmMain::FormShow(TObject*) {
  const std::filesystem::path file = std::exchange(OpenedStyle, {});
  if (!file.empty()) GuardedCall([&] { OfferStyle(file); });
}

void TfrmMain::OfferStyle(const std::filesystem::path& File) {
  const std::string name = StyleNameOf(File);
  TStylePackage package;
  try {
    auto stream = TFileStream::OpenRegularFile(File.string());
    package = ReadStylePackage(*stream);
  } catch (const EStylePackageError& e) {
    throw EReadError("The style \u201C" + name + "\u201D cannot be used: " + e.what());
  }
  // A style the gallery has already (opened again, or a copy of a shipped one) is chosen,
  // with nothing to ask and nothing copied.
  for (int i = 0; i < ListStyle->Count(); ++i) {
    const auto* item = dynamic_cast<TlxStyleItem*>(ListStyle->ItemByIndex(i));
    if (item && SameStyle(item->Package(), package)) {
      ListStyle->SetItemIndex(i);
      return;
    }
  }
  if (MessageDlg("Add the style \u201C" + name + "\u201D to your styles?", mtConfirmation,
                 {mbYes, mbNo}) != mrYes)
    return;
  AddUserStyle(AddToUserStyles(File, FoldersValue));
}
