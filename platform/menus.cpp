/*
 * Implements popup menus as components. TMenuItem publishes its properties and links to the
 * TPopupMenu that lists it. TPopupMenu keeps the item list, shows the visible items through the
 * platform backend and fires the chosen item's click. Insert and Remove keep each item's
 * ParentMenu and the menu's ItemList in step, so an item is listed by at most one menu. Items are
 * owned by the menu's owner component, but Clear deletes them when the menu is destroyed.
 */
#include "platform/menus.h"

#include <algorithm>

#include "platform/application.h"

const TClassInfo& TMenuItem::StaticClass() {
  static const TClassInfo info = DescribeClass<TMenuItem, TComponent>(
      "TMenuItem",
      {
          Published<&TMenuItem::Caption, &TMenuItem::SetCaption>("Caption"),
          Published<&TMenuItem::Checked, &TMenuItem::SetChecked>("Checked").DefaultValue(false),
          Published<&TMenuItem::Enabled, &TMenuItem::SetEnabled>("Enabled").DefaultValue(true),
          Published<&TMenuItem::Visible, &TMenuItem::SetVisible>("Visible").DefaultValue(true),
          Published<&TMenuItem::RadioItem, &TMenuItem::SetRadioItem>("RadioItem")
              .DefaultValue(false),
          Published<&TMenuItem::OnClick, &TMenuItem::SetOnClick>("OnClick"),
      });
  return info;
}

TMenuItem::TMenuItem(TComponent* Owner) : TComponent(Owner) {}

TMenuItem::~TMenuItem() {
  Destroying();
  // Unlinking keeps the menu's list free of a pointer to this destroyed item.
  if (ParentMenu) ParentMenu->Remove(this);
}

void TMenuItem::Click() {
  ClickEvent(this);
}

TComponent* TMenuItem::GetParentComponent() const {
  return ParentMenu;
}

void TMenuItem::SetParentComponent(TComponent* Value) {
  if (ParentMenu) ParentMenu->Remove(this);
  // A parent that is not a TPopupMenu leaves the item in no menu.
  if (auto* menu = dynamic_cast<TPopupMenu*>(Value)) menu->Insert(this);
}

const TClassInfo& TPopupMenu::StaticClass() {
  static const TClassInfo info = DescribeClass<TPopupMenu, TComponent>("TPopupMenu");
  return info;
}

TPopupMenu::TPopupMenu(TComponent* Owner) : TComponent(Owner) {}

TPopupMenu::~TPopupMenu() {
  Destroying();
  Clear();
}

TMenuItem* TPopupMenu::Add(const std::string& Caption, TNotifyEvent OnClick) {
  // The owner is the menu's owner rather than the menu, which is why GetChildren filters items by
  // Owner() == Root.
  auto* item = new TMenuItem(Owner());
  item->SetCaption(Caption);
  item->SetOnClick(std::move(OnClick));
  Insert(item);
  return item;
}

void TPopupMenu::Insert(TMenuItem* Item) {
  if (Item->ParentMenu) Item->ParentMenu->Remove(Item);
  Item->ParentMenu = this;
  ItemList.push_back(Item);
}

void TPopupMenu::Remove(TMenuItem* Item) {
  ItemList.erase(std::remove(ItemList.begin(), ItemList.end(), Item), ItemList.end());
  Item->ParentMenu = nullptr;
}

void TPopupMenu::Clear() {
  // Each delete runs ~TMenuItem, which calls Remove, so the list shrinks by one on every pass and
  // the loop ends.
  while (!ItemList.empty())
    delete ItemList.back();
}

TMenuItem* TPopupMenu::Popup(int ScreenX, int ScreenY) {
  std::vector<TMenuEntry> entries;
  // Maps backend entry indices back to items, because hidden items are skipped: with A hidden,
  // then B and C, index 1 means C.
  std::vector<TMenuItem*> shown;
  for (TMenuItem* item : ItemList) {
    if (!item->Visible()) continue;
    entries.push_back({item->Caption(), item->Checked(), item->Enabled(), item->RadioItem()});
    shown.push_back(item);
  }
  if (entries.empty()) return nullptr;
  const int chosen = Platform().PopupMenu(ActiveWindow(), entries, {ScreenX, ScreenY});
  if (chosen < 0 || chosen >= static_cast<int>(shown.size())) return nullptr;
  TMenuItem* item = shown[chosen];
  // A backend may still return a disabled entry or a separator; neither fires a click.
  if (!item->Enabled() || item->Caption() == "-") return nullptr;
  item->Click();
  return item;
}

void TPopupMenu::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) {
  for (TMenuItem* item : ItemList)
    if (item->Owner() == Root) Proc(item);
}
