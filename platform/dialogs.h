#pragma once
// The common dialogs as components (open, save, select folder) and message boxes.

#include <string>

#include "platform/backend.h"
#include "runtime/component.h"

enum TOpenOption {
  ofReadOnly,
  ofOverwritePrompt,
  ofHideReadOnly,
  ofNoChangeDir,
  ofShowHelp,
  ofNoValidate,
  ofAllowMultiSelect,
  ofExtensionDifferent,
  ofPathMustExist,
  ofFileMustExist,
  ofCreatePrompt,
  ofShareAware,
  ofNoReadOnlyReturn,
  ofNoTestFileCreate,
  ofNoNetworkButton,
  ofNoLongNames,
  ofOldStyleDialog,
  ofNoDereferenceLinks,
  ofEnableIncludeNotify,
  ofEnableSizing,
  ofDontAddToRecent,
  ofForceShowHidden,
};
template <>
const TEnumInfo& EnumTypeInfo<TOpenOption>();
using TOpenOptions = TSet<TOpenOption>;

class TFileDialog : public TComponent {
 public:
  using TComponent::TComponent;
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  const std::string& Title() const { return Request.Title; }
  void SetTitle(const std::string& Value) { Request.Title = Value; }
  // "Description|*.a;*.b|..." pairs.
  const std::string& Filter() const { return Request.Filter; }
  void SetFilter(const std::string& Value) { Request.Filter = Value; }
  // 1-based.
  int FilterIndex() const { return Request.FilterIndex; }
  void SetFilterIndex(int Value) { Request.FilterIndex = Value; }
  // Added to a chosen name that has no extension.
  const std::string& DefaultExt() const { return Request.DefaultExt; }
  void SetDefaultExt(const std::string& Value) { Request.DefaultExt = Value; }
  const std::string& InitialDir() const { return Request.InitialDir; }
  void SetInitialDir(const std::string& Value) { Request.InitialDir = Value; }
  const std::string& FileName() const { return Request.FileName; }
  void SetFileName(const std::string& Value) { Request.FileName = Value; }
  TOpenOptions Options() const { return OptionSet; }
  void SetOptions(TOpenOptions Value) { OptionSet = Value; }

  // Shows the dialog; true when a file was chosen (then in FileName).
  virtual bool Execute() = 0;

 protected:
  TFileDialogRequest Request;
  TOpenOptions OptionSet{ofHideReadOnly, ofEnableSizing};
};

class TOpenDialog : public TFileDialog {
 public:
  using TFileDialog::TFileDialog;
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }
  bool Execute() override;
};

class TSaveDialog : public TFileDialog {
 public:
  using TFileDialog::TFileDialog;
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }
  // A chosen name without an extension gets DefaultExt; with ofOverwritePrompt, the user is
  // asked before that completed name replaces an existing file.
  bool Execute() override;
};

class TSelectDirectoryDialog : public TFileDialog {
 public:
  using TFileDialog::TFileDialog;
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }
  bool Execute() override;
};

// A message box over the active form, titled with the application's title.
TModalResult MessageDlg(const std::string& Text, TMsgDlgType Type, TMsgDlgButtons Buttons);
