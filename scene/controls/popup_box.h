#pragma once
// TlxPopupBox: a button that shows the current one of its strings and, when clicked, opens a
// platform popup menu of all of them, centred on itself, to choose another.

#include <memory>

#include "runtime/wide_string_list.h"
#include "scene/controls/button.h"

class TPopupMenu;

class TlxPopupBox : public TlxButton {
 public:
  explicit TlxPopupBox(TComponent* Owner);
  ~TlxPopupBox() override;

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  // The choices; assigning copies the lines.
  TlxWideStrings* Items() const { return ItemsValue.get(); }
  void SetItems(TlxWideStrings* Value);
  // The current choice; -1 for none. Raises OnChange when it changes.
  int ItemIndex() const { return Index; }
  void SetItemIndex(int Value);
  const TNotifyEvent& OnChange() const { return ChangeEvent; }
  void SetOnChange(TNotifyEvent Value) { ChangeEvent = std::move(Value); }

  // Opens the menu of the choices after the button's click.
  void Click() override;

  // The bound value is the text of the current choice; writing chooses the equal string.
  TVariant GetBoundValue() override;
  void SetBoundValue(const TVariant& Value) override;

 private:
  // The caption shows the current choice while there is one.
  void ShowChoice();
  void RebuildMenu();
  void OpenMenu();

  std::unique_ptr<TlxWideStrings> ItemsValue;
  int Index = -1;
  std::unique_ptr<TPopupMenu> Menu;
  TNotifyEvent ChangeEvent;
};
