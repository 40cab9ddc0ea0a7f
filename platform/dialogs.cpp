/*
 * Registers the file dialog classes and the open-option names with the runtime type info, and runs
 * each dialog through the platform backend over the active window. Each Execute hands the shared
 * Request, filled through the published setters, to one backend call. A chosen name is written
 * back into Request.FileName, while a cancel leaves FileName as it was and returns false. The save
 * dialog completes the name with DefaultExt afterwards and, when that changed it, asks about
 * overwriting itself. MessageDlg shows a backend message box titled with the application's title.
 */
#include "platform/dialogs.h"

#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/application.h"
#include "platform/form.h"

template <>
const TEnumInfo& EnumTypeInfo<TOpenOption>() {
  // One name per enumerator, in the order TOpenOption declares them, so a new option belongs at
  // the same position in both lists.
  static const TEnumInfo info{"TOpenOption", {"ofReadOnly",
                                              "ofOverwritePrompt",
                                              "ofHideReadOnly",
                                              "ofNoChangeDir",
                                              "ofShowHelp",
                                              "ofNoValidate",
                                              "ofAllowMultiSelect",
                                              "ofExtensionDifferent",
                                              "ofPathMustExist",
                                              "ofFileMustExist",
                                              "ofCreatePrompt",
                                              "ofShareAware",
                                              "ofNoReadOnlyReturn",
                                              "ofNoTestFileCreate",
                                              "ofNoNetworkButton",
                                              "ofNoLongNames",
                                              "ofOldStyleDialog",
                                              "ofNoDereferenceLinks",
                                              "ofEnableIncludeNotify",
                                              "ofEnableSizing",
                                              "ofDontAddToRecent",
                                              "ofForceShowHidden"}};
  return info;
}

const TClassInfo& TFileDialog::StaticClass() {
  // The Options default is the same set OptionSet starts with in the header, and FilterIndex
  // defaults to 1 because it counts from 1.
  static const TClassInfo info = DescribeClass<TFileDialog, TComponent>(
      "TFileDialog",
      {
          Published<&TFileDialog::Title, &TFileDialog::SetTitle>("Title"),
          Published<&TFileDialog::DefaultExt, &TFileDialog::SetDefaultExt>("DefaultExt"),
          Published<&TFileDialog::FileName, &TFileDialog::SetFileName>("FileName"),
          Published<&TFileDialog::Filter, &TFileDialog::SetFilter>("Filter"),
          Published<&TFileDialog::FilterIndex, &TFileDialog::SetFilterIndex>("FilterIndex")
              .DefaultValue(1),
          Published<&TFileDialog::InitialDir, &TFileDialog::SetInitialDir>("InitialDir"),
          Published<&TFileDialog::Options, &TFileDialog::SetOptions>("Options").DefaultValue(
              TOpenOptions{ofHideReadOnly, ofEnableSizing}.Mask()),
      });
  return info;
}

const TClassInfo& TOpenDialog::StaticClass() {
  // The concrete dialogs publish nothing of their own and take every property from TFileDialog.
  static const TClassInfo info = DescribeClass<TOpenDialog, TFileDialog>("TOpenDialog");
  return info;
}

const TClassInfo& TSaveDialog::StaticClass() {
  static const TClassInfo info = DescribeClass<TSaveDialog, TFileDialog>("TSaveDialog");
  return info;
}

const TClassInfo& TSelectDirectoryDialog::StaticClass() {
  static const TClassInfo info =
      DescribeClass<TSelectDirectoryDialog, TFileDialog>("TSelectDirectoryDialog");
  return info;
}

namespace {
// An empty optional means the user cancelled: FileName keeps its previous value and the caller
// reports false.
bool Accept(TFileDialogRequest& Request, const std::optional<std::string>& Chosen) {
  if (!Chosen) return false;
  Request.FileName = *Chosen;
  return true;
}
}  // namespace

bool TOpenDialog::Execute() {
  // Title, Filter, FilterIndex, DefaultExt, InitialDir and FileName all travel in Request;
  // OptionSet is not consulted for opening.
  return Accept(Request, Platform().OpenFileDialog(ActiveWindow(), Request));
}

namespace {

// Name with ".DefaultExt" added when its file name has no extension of its own.
std::string WithDefaultExt(const std::string& Name, std::string_view DefaultExt) {
  // The leading dot is dropped so ".txt" and "txt" behave alike. Only the last path component is
  // tested: "dir.v2/notes" with ".txt" gives "dir.v2/notes.txt", while "notes.md" is returned
  // unchanged.
  if (DefaultExt.starts_with('.')) DefaultExt.remove_prefix(1);
  if (DefaultExt.empty() || std::filesystem::path(Name).filename().has_extension()) return Name;
  return Name + "." + std::string(DefaultExt);
}

// Whether Name may be written: it is new, or the user agrees to replace it.
bool MayReplace(const std::string& Name) {
  // With the error_code overload, exists returns false when the check itself fails, so an
  // unreadable path counts as new and is written without asking.
  std::error_code error;
  if (!std::filesystem::exists(Name, error)) return true;
  // Only a Yes answer allows the write; No or any other result refuses it.
  return MessageDlg("\"" + Name + "\" already exists. Do you want to replace it?", mtConfirmation,
                    {mbYes, mbNo}) == mrYes;
}

}  // namespace

bool TSaveDialog::Execute() {
  // The option is copied into Request so the backend can ask about the name the user typed.
  Request.OverwritePrompt = OptionSet.Contains(ofOverwritePrompt);
  const std::optional<std::string> chosen = Platform().SaveFileDialog(ActiveWindow(), Request);
  if (!chosen) return false;
  const std::string name = WithDefaultExt(*chosen, Request.DefaultExt);
  // The dialog asked about the name as it was typed; a name completed here is asked about here.
  if (name != *chosen && Request.OverwritePrompt && !MayReplace(name)) return false;
  // Reached only when the name was kept as typed or the user agreed to replace the completed one;
  // a refusal above returns false like a cancel and leaves FileName unchanged.
  Request.FileName = name;
  return true;
}

bool TSelectDirectoryDialog::Execute() {
  // Only Title and InitialDir reach the folder picker; Filter and DefaultExt play no part here.
  return Accept(Request,
                Platform().SelectFolderDialog(ActiveWindow(), Request.Title, Request.InitialDir));
}

TModalResult MessageDlg(const std::string& Text, TMsgDlgType Type, TMsgDlgButtons Buttons) {
  // The active window is passed as the owner of the message box.
  return Platform().MessageBox(ActiveWindow(), Application().Title(), Text, Type, Buttons);
}
