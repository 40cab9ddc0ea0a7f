#pragma once
// Popup menus: TPopupMenu holds TMenuItem components and shows them at a screen point.

#include <string>
#include <vector>

#include "platform/backend.h"
#include "runtime/component.h"

class TPopupMenu;

class TMenuItem : public TComponent {
 public:
  explicit TMenuItem(TComponent* Owner);
  ~TMenuItem() override;

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  // "-" makes the item a separator.
  const std::string& Caption() const { return CaptionText; }
  void SetCaption(const std::string& Value) { CaptionText = Value; }
  bool Checked() const { return IsChecked; }
  void SetChecked(bool Value) { IsChecked = Value; }
  bool Enabled() const { return IsEnabled; }
  void SetEnabled(bool Value) { IsEnabled = Value; }
  bool Visible() const { return IsVisible; }
  void SetVisible(bool Value) { IsVisible = Value; }
  // Drawn as a radio item rather than a check item when checked.
  bool RadioItem() const { return IsRadio; }
  void SetRadioItem(bool Value) { IsRadio = Value; }
  const TNotifyEvent& OnClick() const { return ClickEvent; }
  void SetOnClick(TNotifyEvent Value) { ClickEvent = std::move(Value); }

  TPopupMenu* Menu() const { return ParentMenu; }
  // Fires OnClick.
  void Click();

  TComponent* GetParentComponent() const override;
  bool HasParent() const override { return true; }
  void SetParentComponent(TComponent* Value) override;

 private:
  friend class TPopupMenu;
  std::string CaptionText;
  bool IsChecked = false;
  bool IsEnabled = true;
  bool IsVisible = true;
  bool IsRadio = false;
  TNotifyEvent ClickEvent;
  TPopupMenu* ParentMenu = nullptr;
};

class TPopupMenu : public TComponent {
 public:
  explicit TPopupMenu(TComponent* Owner);
  ~TPopupMenu() override;

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  int Count() const { return static_cast<int>(ItemList.size()); }
  TMenuItem* Items(int Index) const { return ItemList.at(Index); }
  // Creates an item owned by the menu's owner and appends it.
  TMenuItem* Add(const std::string& Caption, TNotifyEvent OnClick = {});
  void Insert(TMenuItem* Item);
  void Remove(TMenuItem* Item);
  void Clear();

  // The object that opened the menu last (a scene object, a control).
  TObject* PopupComponent() const { return Opener; }
  void SetPopupComponent(TObject* Value) { Opener = Value; }

  // Shows the visible items at the screen point and waits; a chosen item fires its OnClick
  // after the menu closed. Returns the chosen item, or nullptr.
  TMenuItem* Popup(int ScreenX, int ScreenY);

  void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) override;

 private:
  std::vector<TMenuItem*> ItemList;
  TObject* Opener = nullptr;
};
