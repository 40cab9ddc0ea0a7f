#include "scene/controls/popup_box.h"

#include <cmath>

#include "platform/menus.h"
#include "runtime/unicode.h"

namespace {

// The height the platform menu is assumed to give each entry, for centring it on the box.
constexpr float MenuItemHeight = 20;

}  // namespace

const TClassInfo& TlxPopupBox::StaticClass() {
  using T = TlxPopupBox;
  static const TClassInfo info = DescribeClass<T, TlxButton>(
      "TlxPopupBox", {
                         Published<&T::Items, &T::SetItems>("Items"),
                         Published<&T::ItemIndex, &T::SetItemIndex>("ItemIndex").DefaultValue(-1),
                         Published<&T::OnChange, &T::SetOnChange>("OnChange"),
                     });
  return info;
}

TlxPopupBox::TlxPopupBox(TComponent* Owner)
    : TlxButton(Owner),
      ItemsValue(std::make_unique<TlxWideStrings>()),
      Menu(std::make_unique<TPopupMenu>(nullptr)) {
  ItemsValue->OnChange = TNotifyEvent([this](TObject*) { ShowChoice(); });
  SetHeight(21);
}

TlxPopupBox::~TlxPopupBox() = default;

void TlxPopupBox::SetItems(TlxWideStrings* Value) {
  if (Value && Value != ItemsValue.get()) ItemsValue->Assign(*Value);
}

void TlxPopupBox::SetItemIndex(int Value) {
  if (Value == Index) return;
  Index = Value;
  ShowChoice();
  // A choice read from a stream is no change for the program's handlers.
  if (!IsLoading()) ChangeEvent(this);
}

// An index outside the strings (read before them, or left behind when they shrank) shows no
// string rather than failing.
void TlxPopupBox::ShowChoice() {
  if (Index >= 0 && Index < ItemsValue->Count())
    SetText(ItemsValue->Strings(Index));
  else
    Repaint();
}

void TlxPopupBox::Click() {
  TlxButton::Click();
  RebuildMenu();
  if (Scene()) OpenMenu();
}

void TlxPopupBox::RebuildMenu() {
  Menu->Clear();
  for (int i = 0; i < ItemsValue->Count(); ++i) {
    TMenuItem* item = Menu->Add(Utf16ToUtf8(ItemsValue->Strings(i)),
                                TNotifyEvent([this, i](TObject*) { SetItemIndex(i); }));
    item->SetChecked(i == Index);
  }
}

// The menu opens so that its entries are centred on the box.
void TlxPopupBox::OpenMenu() {
  const float y = std::trunc(Height() / 2 - MenuItemHeight / 2 * ItemsValue->Count());
  TlxPoint at = LocalToAbsolute({0, y});
  at = Scene()->ClientToScreen({std::trunc(at.X), std::trunc(at.Y)});
  Menu->Popup(static_cast<int>(at.X), static_cast<int>(at.Y));
}

TVariant TlxPopupBox::GetBoundValue() {
  return TVariant(Utf16ToUtf8(Text()));
}

void TlxPopupBox::SetBoundValue(const TVariant& Value) {
  SetItemIndex(ItemsValue->IndexOf(Utf8ToUtf16(Value.AsString())));
}
