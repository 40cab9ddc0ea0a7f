#pragma once
// TlxTextBox: the single-line text entry. It paints its text, selection and caret itself
// inside the "content" part of its style; caret indexes count UTF-16 units and never split a
// surrogate pair. Selection by mouse (press, drag, Shift+press, double click for a word) and
// keyboard (Shift with the arrows, Home and End; Ctrl steps by words; Ctrl+A), the platform
// clipboard (Ctrl+C/X/V, Ctrl+Insert, Shift+Insert, Shift+Delete) and a context menu (Cut,
// Copy, Paste, Delete, Select All); password mode, read-only and a maximum length.
// OnChange follows every stretch of editing that changed the text (Return or focus loss),
// OnTyping every editing keystroke. TlxHudTextBox: the same under the heads-up style.

#include <memory>
#include <string>
#include <string_view>

#include "scene/controls/text_control.h"

class TlxContent;
class TPopupMenu;

class TlxTextBox : public TlxTextControl {
 public:
  explicit TlxTextBox(TComponent* Owner);
  ~TlxTextBox() override;

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  // The brush of the text and the caret (the style's "foreground" brush replaces it).
  TlxBrush* FontFill() const { return TextColor(); }
  // Shows one dot per character; the text never reaches the clipboard.
  bool Password() const { return PasswordValue; }
  void SetPassword(bool Value);
  // No editing by keyboard, clipboard or menu; copying stays possible.
  bool ReadOnly() const { return ReadOnlyValue; }
  void SetReadOnly(bool Value) { ReadOnlyValue = Value; }
  // The longest text typing or pasting may produce, in UTF-16 units; 0 for no limit.
  int MaxLength() const { return MaxLengthValue; }
  void SetMaxLength(int Value) { MaxLengthValue = Value < 0 ? 0 : Value; }
  const TNotifyEvent& OnChange() const { return ChangeEvent; }
  void SetOnChange(TNotifyEvent Value) { ChangeEvent = std::move(Value); }
  // Raised after each editing keystroke, character typed and paste.
  const TNotifyEvent& OnTyping() const { return TypingEvent; }
  void SetOnTyping(TNotifyEvent Value) { TypingEvent = std::move(Value); }

  // The selection: SelStart is its caret-side end, SelLength the signed distance from there
  // to the other end (the anchor), 0 for none.
  int SelStart() const { return Caret; }
  // Drops the selection and puts the caret at Value.
  void SetSelStart(int Value);
  int SelLength() const { return Anchor - Caret; }
  // Moves the anchor to SelStart + Value (kept inside the text).
  void SetSelLength(int Value);
  int CaretPosition() const { return Caret; }
  // Moves the caret (the anchor stays when there is a selection) and scrolls it into view.
  void SetCaretPosition(int Value);
  // The 1-based index of the first UTF-16 unit shown.
  int FirstVisibleChar() const { return FirstVisible; }
  std::u16string SelText() const;

  // The whole text selected, the caret at its start.
  void SelectAll();
  // Replaces the selection by Value, unless the text would grow beyond MaxLength (then only
  // the selection is dropped).
  void InsertText(std::u16string_view Value);
  void DeleteSelection();
  void CopyToClipboard();
  void CutToClipboard();
  // Inserts the clipboard's text on one line: line breaks and control characters are dropped.
  void PasteFromClipboard();
  // Raises OnChange when the text changed since the box last took the focus.
  virtual void Change();

  // A new text; the caret and the selection stay inside it.
  void SetText(const std::u16string& Value) override;

  void MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) override;
  void MouseMove(TShiftState Shift, float X, float Y, float Dx, float Dy) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y) override;
  void KeyDown(TKeyCode& Key, char16_t& KeyChar, TShiftState Shift) override;
  // An assigned PopupMenu, else the box's own editing menu.
  void ContextMenu(const TlxPoint& ScreenPoint) override;
  void EnterFocus() override;
  void KillFocus() override;

 protected:
  void BindStyle() override;
  void FontChanged() override;
  void Resized() override;
  // Set since the box last took the focus when the text changed.
  bool TextChanged() const { return TextChangedFlag; }
  void SetTextChanged(bool Value) { TextChangedFlag = Value; }
  // Stores a text without marking it changed (a number box writing its value).
  void ReplaceText(const std::u16string& Value);
  // Hides the caret (a number box while it is dragged).
  void SetCaretHidden(bool Value);

 private:
  // Geometry of the text, in the content part's coordinates.
  TlxContent* ContentPart() const;
  TlxRect TextArea();
  // The width of Value as the box shows it (dots in a password box).
  float TextWidth(std::u16string_view Value);
  float MeasuredWidth(std::u16string_view Value);
  float DotWidth();
  // How far alignment moves a text narrower than the area.
  float AlignmentOffset();
  // Where the caret stands before the unit Index.
  float CharX(int Index);
  // X, in the box's coordinates, in the content part's.
  float ContentX(float X);
  // The caret index nearest to X, a point in the box's coordinates.
  int PosAtX(float X);
  int PosAtContentX(float X);
  int PosAtPasswordX(float X);
  int PosAtTextX(float X);
  bool FitsArea(int From, int To);
  int ShownEnd(int From);
  void ScrollToCaret();
  int FirstFittingStart(int Start);

  void PaintText(TObject* Sender, TlxCanvas* Canvas, const TlxRect& R);
  void PaintDots(TlxCanvas& Canvas, const TlxRect& R, float Opacity);
  void PaintSelection(TlxCanvas& Canvas, const TlxRect& R, float Opacity);
  void PaintCaret(TlxCanvas& Canvas, const TlxRect& R, float Opacity);

  // Keyboard; Keys are the modifiers held.
  void DeleteKey(TKeyCode Key, TShiftState Keys);
  void CaretKey(TKeyCode Key, TShiftState Keys);
  void InsertKey(TShiftState Keys);
  void CommandLetter(char16_t& KeyChar);
  void TypeCharacter(char16_t Character);
  void Typed();

  void BuildMenu();
  void UpdateMenu();
  // Leaves the caret and the anchor on caret stops inside the text.
  void KeepSelectionInText();
  // The caret to Index; Extend keeps the anchor where it is.
  void MoveCaretTo(int Index, bool Extend);
  void SelectWordAt(float X);

  bool PasswordValue = false;
  bool ReadOnlyValue = false;
  int MaxLengthValue = 0;
  TNotifyEvent ChangeEvent;
  TNotifyEvent TypingEvent;
  int Caret = 0;
  int Anchor = 0;
  int FirstVisible = 1;
  bool Pressing = false;
  bool TextChangedFlag = false;
  bool CaretHiddenFlag = false;
  // The first half of a surrogate pair typed on its own, waiting for the second.
  char16_t PendingHighSurrogate = 0;
  std::unique_ptr<TPopupMenu> Menu;
};

class TlxHudTextBox : public TlxTextBox {
 public:
  using TlxTextBox::TlxTextBox;
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }
};
