#include "scene/controls/text_box.h"

#include <algorithm>
#include <cmath>

#include "platform/backend.h"
#include "platform/menus.h"
#include "platform/ui_thread.h"
#include "runtime/unicode.h"
#include "scene/controls/text_editing.h"
#include "scene/core/bitmap.h"
#include "scene/core/brush.h"
#include "scene/core/font.h"

using namespace lx::detail;

namespace {

// Text is measured in a rectangle as wide as the text area and this high.
constexpr float MeasureHeight = 10000;
constexpr TlxColor SelectionColor = 0x802A8ADF;
constexpr float SelectionRadius = 2;
constexpr float CaretWidth = 2;
// A password box shows one dot per character, each as wide as this text.
constexpr std::u16string_view DotSample = u"a";
// Stretches of text are measured from this many units on, doubling: short enough to cost
// little, long enough to fill most boxes at once.
constexpr int ShortStretch = 32;

enum TMenuCommand { mcCut, mcCopy, mcPaste, mcDelete, mcSelectAll };

// Text is measured with the scene's canvas; a box outside a scene uses this one.
TlxCanvas& MeasuringCanvas() {
  CheckUiThread("the measuring canvas");
  static TlxBitmap bitmap(1, 1);
  return *bitmap.Canvas();
}

// The keyboard modifiers of a shift state, without the mouse buttons held.
TShiftState KeyModifiers(TShiftState Shift) {
  TShiftState keys;
  for (TShiftStateFlag flag : {ssShift, ssAlt, ssCtrl, ssMeta})
    if (Shift.Contains(flag)) keys.Include(flag);
  return keys;
}

bool IsHighSurrogate(char16_t Unit) {
  return Unit >= 0xD800 && Unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t Unit) {
  return Unit >= 0xDC00 && Unit <= 0xDFFF;
}

int Length(const std::u16string& Text) {
  return static_cast<int>(Text.size());
}

}  // namespace

const TClassInfo& TlxTextBox::StaticClass() {
  using T = TlxTextBox;
  static const TClassInfo info = DescribeClass<T, TlxTextControl>(
      "TlxTextBox",
      {
          Published<&T::CanFocused, &T::SetCanFocused>("CanFocused").DefaultValue(true),
          Published<&T::Cursor, &T::SetCursor>("Cursor").DefaultValue(cr::IBeam),
          Published<&T::FontFill>("FontFill"),
          Published<&T::Password, &T::SetPassword>("Password").DefaultValue(false),
          Published<&T::TextAlign, &T::SetTextAlign>("TextAlign").DefaultValue(lxTextAlignNear),
          Published<&T::ReadOnly, &T::SetReadOnly>("ReadOnly").DefaultValue(false),
          Published<&T::MaxLength, &T::SetMaxLength>("MaxLength").DefaultValue(0),
          Published<&T::OnChange, &T::SetOnChange>("OnChange"),
          Published<&T::OnTyping, &T::SetOnTyping>("OnTyping"),
      });
  return info;
}

TlxTextBox::TlxTextBox(TComponent* Owner)
    : TlxTextControl(Owner), Menu(std::make_unique<TPopupMenu>(nullptr)) {
  SetCursor(cr::IBeam);
  SetTextAlign(lxTextAlignNear);
  SetWidth(100);
  SetHeight(21);
  SetCanFocused(true);
  AutoCapture = true;
  BuildMenu();
}

TlxTextBox::~TlxTextBox() = default;

// --- Properties ---

void TlxTextBox::SetPassword(bool Value) {
  if (Value == PasswordValue) return;
  PasswordValue = Value;
  ScrollToCaret();
  Repaint();
}

void TlxTextBox::SetText(const std::u16string& Value) {
  if (Value == Text()) return;
  ReplaceText(Value);
  TextChangedFlag = true;
}

void TlxTextBox::ReplaceText(const std::u16string& Value) {
  TlxTextControl::SetText(Value);
  KeepSelectionInText();
  ScrollToCaret();
  Repaint();
}

void TlxTextBox::KeepSelectionInText() {
  Caret = CaretStopAtOrBefore(Text(), Caret);
  Anchor = CaretStopAtOrBefore(Text(), Anchor);
  FirstVisible = std::clamp(FirstVisible, 1, std::max(Length(Text()), 1));
  if (!IsCaretStop(Text(), FirstVisible - 1)) --FirstVisible;
}

void TlxTextBox::FontChanged() {
  TlxTextControl::FontChanged();
  ScrollToCaret();
  Repaint();
}

void TlxTextBox::SetCaretHidden(bool Value) {
  if (Value == CaretHiddenFlag) return;
  CaretHiddenFlag = Value;
  Repaint();
}

// --- Caret and selection ---

void TlxTextBox::SetCaretPosition(int Value) {
  const bool selected = Anchor != Caret;
  Caret = CaretStopAtOrBefore(Text(), Value);
  if (!selected) Anchor = Caret;
  ScrollToCaret();
  Repaint();
}

void TlxTextBox::SetSelStart(int Value) {
  if (Value == Caret) return;
  Anchor = Caret;
  SetCaretPosition(Value);
}

void TlxTextBox::SetSelLength(int Value) {
  const int anchor = CaretStopAtOrBefore(Text(), Caret + Value);
  if (anchor == Anchor) return;
  Anchor = anchor;
  Repaint();
}

std::u16string TlxTextBox::SelText() const {
  const int start = std::min(Caret, Anchor);
  return Text().substr(start, std::abs(Anchor - Caret));
}

void TlxTextBox::SelectAll() {
  Anchor = Caret;
  SetCaretPosition(0);
  Anchor = Length(Text());
  Repaint();
}

void TlxTextBox::InsertText(std::u16string_view Value) {
  if (ReadOnlyValue) return;
  const int start = std::min(Caret, Anchor);
  std::u16string text = Text();
  text.erase(start, std::abs(Anchor - Caret));
  text.insert(start, Value);
  if (MaxLengthValue > 0 && Length(text) > MaxLengthValue) {
    Anchor = Caret;
    Repaint();
    return;
  }
  Anchor = Caret = start;
  SetText(text);
  SetCaretPosition(start + static_cast<int>(Value.size()));
}

void TlxTextBox::DeleteSelection() {
  if (ReadOnlyValue || Anchor == Caret) return;
  InsertText({});
}

void TlxTextBox::CopyToClipboard() {
  // A password stays in the box.
  if (PasswordValue || Anchor == Caret) return;
  Platform().SetClipboardText(Utf16ToUtf8(SelText()));
}

void TlxTextBox::CutToClipboard() {
  if (PasswordValue || ReadOnlyValue) return;
  CopyToClipboard();
  DeleteSelection();
}

void TlxTextBox::PasteFromClipboard() {
  if (ReadOnlyValue) return;
  InsertText(SingleLineText(Utf8ToUtf16(Platform().ClipboardText())));
}

void TlxTextBox::Change() {
  if (TextChangedFlag) ChangeEvent(this);
}

// --- Geometry ---

TlxContent* TlxTextBox::ContentPart() const {
  TlxContent* content = StylePart<TlxContent>("content");
  return content && content->Visible() ? content : nullptr;
}

TlxRect TlxTextBox::TextArea() {
  TlxContent* content = ContentPart();
  return content ? content->GetLocalRect() : GetLocalRect();
}

float TlxTextBox::TextWidth(std::u16string_view Value) {
  if (Value.empty()) return 0;
  if (PasswordValue) return DotWidth() * CountCharacters(Value, 0, static_cast<int>(Value.size()));
  return MeasuredWidth(Value);
}

float TlxTextBox::MeasuredWidth(std::u16string_view Value) {
  TlxCanvas& canvas = GetCanvas() ? *GetCanvas() : MeasuringCanvas();
  const uint32_t state = canvas.SaveCanvas();
  canvas.Font()->Assign(*Font());
  const TlxRect area = TextArea();
  TlxRect measured{area.Left, area.Top, area.Right, area.Top + MeasureHeight};
  canvas.MeasureText(measured, measured, Value, false, TextAlign(), lxTextAlignNear);
  canvas.RestoreCanvas(state);
  return RectWidth(measured);
}

float TlxTextBox::DotWidth() {
  return MeasuredWidth(DotSample);
}

float TlxTextBox::AlignmentOffset() {
  if (TextAlign() == lxTextAlignNear || !FitsArea(0, Length(Text()))) return 0;
  const float room = RectWidth(TextArea()), width = TextWidth(Text());
  if (width >= room) return 0;
  return TextAlign() == lxTextAlignCenter ? (room - width) / 2 : room - width;
}

float TlxTextBox::CharX(int Index) {
  const int from = FirstVisible - 1;
  const int to = std::min(Index, Length(Text()));
  const float width =
      to > from ? TextWidth(std::u16string_view(Text()).substr(from, to - from)) : 0;
  return TextArea().Left + width + AlignmentOffset();
}

float TlxTextBox::ContentX(float X) {
  TlxContent* content = ContentPart();
  if (!content) return X;
  return content->AbsoluteToLocal(LocalToAbsolute({X, Height() / 2})).X;
}

int TlxTextBox::PosAtX(float X) {
  return PosAtContentX(ContentX(X));
}

int TlxTextBox::PosAtContentX(float X) {
  if (Text().empty()) return FirstVisible - 1;
  const float x = X - AlignmentOffset() - TextArea().Left;
  return PasswordValue ? PosAtPasswordX(x) : PosAtTextX(x);
}

int TlxTextBox::PosAtPasswordX(float X) {
  const int steps = static_cast<int>(std::trunc(X / DotWidth()));
  int index = FirstVisible - 1;
  if (steps >= 0) return AdvanceCharacters(Text(), index, steps);
  for (int i = steps; i < 0 && index > 0; ++i)
    index = PreviousCaretStop(Text(), index);
  return index;
}

// Walks the characters from the first one shown: a point on a character's left half puts the
// caret before it, on its right half after it.
int TlxTextBox::PosAtTextX(float X) {
  const std::u16string_view text = Text();
  const int from = FirstVisible - 1;
  int index = from;
  float before = 0;
  while (before < X && index < Length(Text())) {
    const int next = NextCaretStop(text, index);
    const float after = TextWidth(text.substr(from, next - from));
    if (X <= before + (after - before) / 2) return index;
    if (X <= after) return next;
    index = next;
    before = after;
  }
  return index;
}

// Whether the units From..To are no wider than the text area. A long stretch is judged by
// its growing beginnings first: once one of them is too wide, so is the whole, and a text of
// any length costs a few short measurements.
bool TlxTextBox::FitsArea(int From, int To) {
  const float room = RectWidth(TextArea());
  const std::u16string_view text = Text();
  for (int length = ShortStretch; From + length < To; length *= 2)
    if (TextWidth(text.substr(From, length)) > room) return false;
  return To <= From || TextWidth(text.substr(From, To - From)) <= room;
}

// Where the text shown from the unit From leaves the text area (the end when it does not).
int TlxTextBox::ShownEnd(int From) {
  const float room = RectWidth(TextArea());
  const std::u16string_view text = Text();
  for (int length = ShortStretch; From + length < Length(Text()); length *= 2)
    if (TextWidth(text.substr(From, length)) > room) return NextCaretStop(text, From + length - 1);
  return Length(Text());
}

void TlxTextBox::ScrollToCaret() {
  if (Caret < FirstVisible) {
    FirstVisible = std::max(Caret, 1);
  } else {
    FirstVisible = FirstFittingStart(FirstVisible);
  }
  if (!IsCaretStop(Text(), FirstVisible - 1)) --FirstVisible;
}

// The first start, from Start on, from which the text up to the caret fits into the area.
// Coming from the caret backwards, the fitting stretch is doubled until it is too wide and
// then narrowed down by halves.
int TlxTextBox::FirstFittingStart(int Start) {
  const int from = Start - 1;
  if (from >= Length(Text()) || FitsArea(from, Caret)) return Start;
  int fitting = Caret, tooWide = from;
  for (int length = ShortStretch; Caret - length > tooWide; length *= 2) {
    if (!FitsArea(Caret - length, Caret)) {
      tooWide = Caret - length;
      break;
    }
    fitting = Caret - length;
  }
  while (fitting - tooWide > 1) {
    const int middle = tooWide + (fitting - tooWide) / 2;
    (FitsArea(middle, Caret) ? fitting : tooWide) = middle;
  }
  return (IsCaretStop(Text(), fitting) ? fitting : fitting + 1) + 1;
}

void TlxTextBox::MoveCaretTo(int Index, bool Extend) {
  Caret = CaretStopAtOrBefore(Text(), Index);
  if (!Extend) Anchor = Caret;
  ScrollToCaret();
  Repaint();
}

void TlxTextBox::SelectWordAt(float X) {
  const std::u16string& text = Text();
  int at = PosAtX(X);
  // A point just past a word's last character belongs to that word, not to the spaces after.
  if (at > 0 && (at == Length(text) || text[at] == u' ') && text[at - 1] != u' ')
    at = PreviousCaretStop(text, at);
  int start = 0, end = 0;
  WordAt(text, at, start, end);
  Anchor = start;
  MoveCaretTo(end, true);
}

// --- Painting ---

void TlxTextBox::BindStyle() {
  TlxTextControl::BindStyle();
  if (auto* content = StylePart<TlxContent>("content"))
    content->SetOnPaint(TlxPaintEvent(this, &TlxTextBox::PaintText));
  ScrollToCaret();
}

void TlxTextBox::Resized() {
  TlxTextControl::Resized();
  ScrollToCaret();
}

void TlxTextBox::PaintText(TObject*, TlxCanvas* Canvas, const TlxRect& R) {
  TlxCanvas& canvas = *Canvas;
  const float opacity = GetAbsoluteOpacity();
  canvas.Font()->Assign(*Font());
  canvas.Fill()->Assign(*FontFill());
  if (PasswordValue) {
    PaintDots(canvas, R, opacity);
  } else {
    // Drawn from where CharX places the caret, so that caret and glyphs agree whatever the
    // alignment and the scrolling.
    const TlxRect line{R.Left + AlignmentOffset(), R.Top, R.Right, R.Bottom};
    const int from = FirstVisible - 1;
    canvas.FillText(line, line, std::u16string_view(Text()).substr(from, ShownEnd(from) - from),
                    false, opacity, lxTextAlignNear, VertTextAlign());
  }
  if (!IsFocused()) return;
  if (Anchor != Caret)
    PaintSelection(canvas, R, opacity);
  else if (!CaretHiddenFlag)
    PaintCaret(canvas, R, opacity);
}

void TlxTextBox::PaintDots(TlxCanvas& Canvas, const TlxRect& R, float Opacity) {
  const float width = DotWidth();
  if (!(width > 1)) return;
  const float diameter = width - 1;
  const float top = (R.Top + R.Bottom - diameter) / 2;
  const std::u16string_view text = Text();
  float x = R.Left + AlignmentOffset();
  for (int i = FirstVisible - 1; i < Length(Text()) && x < R.Right; i = NextCaretStop(text, i)) {
    Canvas.FillEllipse({x, top, x + diameter, top + diameter}, Opacity);
    x += width;
  }
}

void TlxTextBox::PaintSelection(TlxCanvas& Canvas, const TlxRect& R, float Opacity) {
  const float left = std::max(CharX(std::min(Caret, Anchor)), R.Left);
  const float right = std::min(CharX(std::max(Caret, Anchor)) + 1, R.Right);
  if (right <= left) return;
  Canvas.Fill()->SetStyle(lxBrushSolid);
  Canvas.Fill()->SetSolidColor(SelectionColor);
  Canvas.FillRect({left, R.Top, right, R.Bottom}, SelectionRadius, SelectionRadius, AllCorners,
                  Opacity, lxCornerRound);
}

void TlxTextBox::PaintCaret(TlxCanvas& Canvas, const TlxRect& R, float Opacity) {
  const float x = CharX(Caret);
  Canvas.Fill()->SetStyle(lxBrushSolid);
  Canvas.Fill()->SetSolidColor(FontFill()->SolidColor());
  Canvas.FillRect({x, R.Top + 1, x + CaretWidth, R.Bottom - 1}, 0, 0, AllCorners, Opacity,
                  lxCornerRound);
}

// --- Mouse ---

void TlxTextBox::MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) {
  // The caret goes where the press is on the text as shown, before taking the focus selects
  // everything and scrolls to the start.
  const int at = Button == mbLeft ? PosAtX(X) : 0;
  TlxTextControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  Pressing = true;
  if (Shift.Contains(ssDouble))
    SelectWordAt(X);
  else
    MoveCaretTo(at, Shift.Contains(ssShift));
}

void TlxTextBox::MouseMove(TShiftState Shift, float X, float Y, float Dx, float Dy) {
  TlxTextControl::MouseMove(Shift, X, Y, Dx, Dy);
  if (!Pressing || !Shift.Contains(ssLeft)) return;
  // Past the right edge every movement scrolls one character further.
  const float x = ContentX(X), right = TextArea().Right;
  MoveCaretTo(x > right ? NextCaretStop(Text(), PosAtContentX(right)) : PosAtContentX(x), true);
}

void TlxTextBox::MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y) {
  TlxTextControl::MouseUp(Button, Shift, X, Y);
  if (Button == mbLeft) Pressing = false;
}

// --- Keyboard ---

void TlxTextBox::KeyDown(TKeyCode& Key, char16_t& KeyChar, TShiftState Shift) {
  TlxTextControl::KeyDown(Key, KeyChar, Shift);
  const TShiftState keys = KeyModifiers(Shift);
  // Clipboard letters come with Ctrl, or with the command (meta) key alone.
  const bool command = keys == TShiftState{ssCtrl} || keys == TShiftState{ssMeta};
  switch (Key) {
    case vk::Back:
    case vk::Delete:
      DeleteKey(Key, keys);
      break;
    case vk::Return:
      Change();
      break;
    case vk::End:
    case vk::Home:
    case vk::Left:
    case vk::Right:
      CaretKey(Key, keys);
      break;
    case vk::Insert:
      InsertKey(keys);
      break;
    case 'A':
      if (command) SelectAll();
      break;
    default:
      break;
  }
  if (KeyChar && command) CommandLetter(KeyChar);
  if (KeyChar) TypeCharacter(KeyChar);
  ScrollToCaret();
}

void TlxTextBox::DeleteKey(TKeyCode Key, TShiftState Keys) {
  if (ReadOnlyValue) return;
  if (Anchor != Caret) {
    Keys == TShiftState{ssShift} ? CutToClipboard() : DeleteSelection();
    return;
  }
  const std::u16string_view text = Text();
  const bool word = Keys == TShiftState{ssCtrl};
  int from = Caret, to = Caret;
  if (Key == vk::Delete)
    to = word ? NextWordStart(text, Caret) : NextCaretStop(text, Caret);
  else
    from = word ? PreviousWordStart(text, Caret) : PreviousCaretStop(text, Caret);
  std::u16string rest = Text();
  rest.erase(from, to - from);
  Anchor = Caret = from;
  SetText(rest);
  Typed();
}

// Shift extends the selection and Ctrl steps by words, together too; with Alt or the command
// key held the keys belong to someone else.
void TlxTextBox::CaretKey(TKeyCode Key, TShiftState Keys) {
  if (Keys.Contains(ssAlt) || Keys.Contains(ssMeta)) return;
  const std::u16string_view text = Text();
  const bool word = Keys.Contains(ssCtrl);
  int target = Caret;
  switch (Key) {
    case vk::End:
      target = Length(Text());
      break;
    case vk::Home:
      target = 0;
      break;
    case vk::Left:
      target = word ? PreviousWordStart(text, Caret) : PreviousCaretStop(text, Caret);
      break;
    default:
      target = word ? NextWordStart(text, Caret) : NextCaretStop(text, Caret);
      break;
  }
  MoveCaretTo(target, Keys.Contains(ssShift));
}

void TlxTextBox::InsertKey(TShiftState Keys) {
  if (Keys == TShiftState{ssCtrl}) {
    CopyToClipboard();
  } else if (Keys == TShiftState{ssShift}) {
    PasteFromClipboard();
    Typed();
  }
}

void TlxTextBox::CommandLetter(char16_t& KeyChar) {
  switch (KeyChar) {
    case u'c':
    case u'C':
      CopyToClipboard();
      break;
    case u'v':
    case u'V':
      PasteFromClipboard();
      Typed();
      break;
    case u'x':
    case u'X':
      CutToClipboard();
      break;
    case u'z':
    case u'Z':
      break;
    default:
      return;
  }
  KeyChar = 0;
}

// Characters beyond the first plane arrive as two halves; the first waits for the second, so
// that the pair goes in whole or not at all.
void TlxTextBox::TypeCharacter(char16_t Character) {
  const char16_t high = std::exchange(PendingHighSurrogate, 0);
  if (ReadOnlyValue) return;
  if (IsHighSurrogate(Character)) {
    PendingHighSurrogate = Character;
    return;
  }
  if (IsLowSurrogate(Character)) {
    if (!high) return;
    const char16_t pair[] = {high, Character};
    InsertText(std::u16string_view(pair, 2));
  } else if (IsPrintable(Character)) {
    InsertText(std::u16string_view(&Character, 1));
  } else {
    return;
  }
  Typed();
}

void TlxTextBox::Typed() {
  if (!ReadOnlyValue) TypingEvent(this);
}

// --- Focus and menu ---

void TlxTextBox::EnterFocus() {
  TlxTextControl::EnterFocus();
  SelectAll();
  TextChangedFlag = false;
}

void TlxTextBox::KillFocus() {
  TlxTextControl::KillFocus();
  Pressing = false;
  PendingHighSurrogate = 0;
  Change();
}

void TlxTextBox::BuildMenu() {
  const std::pair<const char*, void (TlxTextBox::*)()> commands[] = {
      {"Cut", &TlxTextBox::CutToClipboard},       {"Copy", &TlxTextBox::CopyToClipboard},
      {"Paste", &TlxTextBox::PasteFromClipboard}, {"Delete", &TlxTextBox::DeleteSelection},
      {"Select All", &TlxTextBox::SelectAll},
  };
  // Not a structured binding: clang before 16 cannot capture one in a lambda.
  for (const auto& entry : commands) {
    const auto command = entry.second;
    Menu->Add(entry.first, TNotifyEvent([this, command](TObject*) { (this->*command)(); }));
  }
}

void TlxTextBox::UpdateMenu() {
  const bool selected = Anchor != Caret;
  const bool editable = !ReadOnlyValue;
  Menu->Items(mcCut)->SetEnabled(selected && editable && !PasswordValue);
  Menu->Items(mcCopy)->SetEnabled(selected && !PasswordValue);
  Menu->Items(mcPaste)->SetEnabled(editable && !Platform().ClipboardText().empty());
  Menu->Items(mcDelete)->SetEnabled(selected && editable);
  Menu->Items(mcSelectAll)->SetEnabled(SelText() != Text());
}

void TlxTextBox::ContextMenu(const TlxPoint& ScreenPoint) {
  if (PopupMenu()) {
    TlxTextControl::ContextMenu(ScreenPoint);
    return;
  }
  UpdateMenu();
  Menu->SetPopupComponent(this);
  Menu->Popup(static_cast<int>(std::lround(ScreenPoint.X)),
              static_cast<int>(std::lround(ScreenPoint.Y)));
}

const TClassInfo& TlxHudTextBox::StaticClass() {
  static const TClassInfo info = DescribeClass<TlxHudTextBox, TlxTextBox>("TlxHudTextBox");
  return info;
}
