#include "platform/dialogs.h"

#include "platform/application.h"
#include "platform/form.h"

template <>
const TEnumInfo& EnumTypeInfo<TOpenOption>() {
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
bool Accept(TFileDialogRequest& Request, const std::optional<std::string>& Chosen) {
  if (!Chosen) return false;
  Request.FileName = *Chosen;
  return true;
}
}  // namespace

bool TOpenDialog::Execute() {
  return Accept(Request, Platform().OpenFileDialog(ActiveWindow(), Request));
}

bool TSaveDialog::Execute() {
  Request.OverwritePrompt = OptionSet.Contains(ofOverwritePrompt);
  return Accept(Request, Platform().SaveFileDialog(ActiveWindow(), Request));
}

bool TSelectDirectoryDialog::Execute() {
  return Accept(Request,
                Platform().SelectFolderDialog(ActiveWindow(), Request.Title, Request.InitialDir));
}

TModalResult MessageDlg(const std::string& Text, TMsgDlgType Type, TMsgDlgButtons Buttons) {
  return Platform().MessageBox(ActiveWindow(), Application().Title(), Text, Type, Buttons);
}
