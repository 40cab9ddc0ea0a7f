/*
 * Tests the button family: each class's start size, focus, hit testing and defaults as made from
 * the class registry and read back from a text stream, and loading that raises no change. Text
 * controls must push caption, font, alignment and a style's foreground colour into their "text"
 * part. Buttons, bitmap and tool buttons, and check boxes are driven through the fixture's window
 * with the mouse and keys. HeardBy lists the state names a control's style was told, and Pixel
 * reads the painted window.
 */
#include <string>
#include <vector>

#include "control_fixture.h"
#include "runtime/properties.h"
#include "runtime/stream.h"
#include "scene/controls/bitmap_button.h"
#include "scene/controls/check_box.h"
#include "scene/controls/label.h"
#include "scene/controls/panel.h"
#include "scene/controls/popup_box.h"
#include "scene/controls/tool_bar.h"
#include "scene/core/bitmap.h"
#include "scene/core/bounds.h"
#include "scene/core/brush.h"
#include "scene/core/font.h"
#include "scene/objects/image.h"
#include "scene/objects/text.h"

namespace {

using Strings = std::vector<std::string>;

struct CreationCase {
  const char* Class;
  float Width, Height;
  bool Focusable, HitTest;
};

TEST(ControlCreation, EachClassStartsWithItsSizeFocusAndHitTesting) {
  // Registers the classes so that GetClass finds them by name.
  RegisterButtonClasses();
  const CreationCase cases[] = {
      {"TlxLabel", 50, 15, false, false},      {"TlxValueLabel", 50, 15, false, false},
      {"TlxButton", 80, 22, true, true},       {"TlxSpeedButton", 23, 23, false, true},
      {"TlxBitmapButton", 50, 60, true, true}, {"TlxToolButton", 50, 60, true, true},
      {"TlxCheckBox", 120, 19, true, true},    {"TlxPanel", 50, 50, false, true},
      {"TlxToolBar", 50, 40, false, true},     {"TlxBackground", 50, 50, false, true},
  };
  for (const CreationCase& c : cases) {
    SCOPED_TRACE(c.Class);
    // Made with no owner, so the test owns it through the unique_ptr.
    std::unique_ptr<TPersistent> made(GetClass(c.Class).Create(nullptr));
    // A reference dynamic_cast throws std::bad_cast if the class made is not a TlxControl.
    auto& control = dynamic_cast<TlxControl&>(*made);
    EXPECT_EQ(control.Width(), c.Width);
    EXPECT_EQ(control.Height(), c.Height);
    EXPECT_EQ(control.CanFocused(), c.Focusable);
    EXPECT_EQ(control.HitTest(), c.HitTest);
  }
}

struct DefaultCase {
  const char* Class;
  const char* Property;
  const char* Default;  // as the class starts
  const char* Other;    // a value the stream must keep
};

// Controls start with other values than their ancestors for some inherited properties; both
// the class's own start value and the ancestor's must survive a stream.
TEST(ControlCreation, ReadsBackEveryStartValueAndItsOpposite) {
  // Each case runs twice on a fresh object: once keeping its start value, once with the other
  // value; both must come back from a stream.
  RegisterButtonClasses();
  const DefaultCase cases[] = {
      {"TlxLabel", "HitTest", "False", "True"},
      {"TlxLabel", "WordWrap", "True", "False"},
      {"TlxValueLabel", "WordWrap", "False", "True"},
      {"TlxButton", "CanFocused", "True", "False"},
      {"TlxSpeedButton", "CanFocused", "False", "True"},
      {"TlxCheckBox", "TextAlign", "lxTextAlignNear", "lxTextAlignCenter"},
      {"TlxToolButton", "BitmapLayout", "lxGlyphTop", "lxGlyphLeft"},
      {"TlxBitmapButton", "BitmapLayout", "lxGlyphLeft", "lxGlyphTop"},
      {"TlxToolBar", "Align", "vaTop", "vaNone"},
  };
  for (const DefaultCase& c : cases) {
    for (const char* value : {c.Default, c.Other}) {
      SCOPED_TRACE(std::string(c.Class) + "." + c.Property + " = " + value);
      std::unique_ptr<TlxObject> made(dynamic_cast<TlxObject*>(GetClass(c.Class).Create(nullptr)));
      EXPECT_EQ(GetEnumProp(*made, c.Property), c.Default);
      SetEnumProp(*made, c.Property, value);
      TMemoryStream text;
      made->SaveToTextStream(text);
      // Rewinds so reading starts at the beginning of what was just saved.
      text.SetPosition(0);
      std::unique_ptr<TlxObject> read(CreateObjectFromTextStream(nullptr, text));
      ASSERT_NE(read, nullptr);
      EXPECT_EQ(GetEnumProp(*read, c.Property), value);
    }
  }
}

// Between BeginLoading and Loaded the setters take effect but raise no OnChange; the items are set
// first so that index 1 names "Two".
TEST(ControlCreation, StatesReadFromAStreamRaiseNoChange) {
  int changes = 0;
  TlxCheckBox check(nullptr);
  TlxPopupBox popup(nullptr);
  popup.Items()->SetText(u"One\nTwo");
  check.SetOnChange(TNotifyEvent([&changes](TObject*) { ++changes; }));
  popup.SetOnChange(TNotifyEvent([&changes](TObject*) { ++changes; }));
  check.BeginLoading();
  popup.BeginLoading();
  check.SetIsChecked(true);
  popup.SetItemIndex(1);
  check.Loaded();
  popup.Loaded();
  EXPECT_TRUE(check.IsChecked());
  EXPECT_EQ(popup.Text(), u"Two");
  EXPECT_EQ(changes, 0);
}

class TextControl : public ControlFixture {};

TEST_F(TextControl, PushesTextFontAlignmentAndForegroundIntoItsTextPart) {
  const std::string foreground =
      ObjectText("TlxBrushObject", "foreground", "Brush.Color = '#FFFF8000'\r\n");
  // Only labelstyle carries a "foreground" brush.
  SetStyles(CaptionStyle("buttonstyle", 1) + CaptionStyle("labelstyle", 2, foreground));
  auto* button = Add<TlxButton>(10, 10, 80, 22);
  auto* label = Add<TlxLabel>(10, 40, 80, 22);
  // Every property is set before Settle, so each must reach the text part when the style is bound.
  for (TlxTextControl* control : std::initializer_list<TlxTextControl*>{button, label}) {
    control->SetText(u"Open");
    control->Font()->SetSize(15);
    control->SetTextAlign(lxTextAlignFar);
    control->SetVertTextAlign(lxTextAlignNear);
  }
  Settle();
  for (TlxTextControl* control : std::initializer_list<TlxTextControl*>{button, label}) {
    auto* text = PartOf<TlxText>(*control, "text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text(), u"Open");
    EXPECT_EQ(text->Font()->Size(), 15);
    EXPECT_EQ(text->HorzTextAlign(), lxTextAlignFar);
    EXPECT_EQ(text->VertTextAlign(), lxTextAlignNear);
  }
  // Only a style with a "foreground" brush colours the text; others keep their own colour.
  EXPECT_EQ(PartOf<TlxText>(*button, "text")->Fill()->SolidColor(), 0xFFE0E0E0u);
  // The colour of the foreground brush in labelstyle.
  EXPECT_EQ(PartOf<TlxText>(*label, "text")->Fill()->SolidColor(), 0xFFFF8000u);
  // Later changes reach the part at once.
  label->SetText(u"Close");
  label->Font()->SetStyle(lxFontBold);
  EXPECT_EQ(PartOf<TlxText>(*label, "text")->Text(), u"Close");
  EXPECT_EQ(PartOf<TlxText>(*label, "text")->Font()->Style(), lxFontBold);
  // A label's bound value is its caption, both read and written.
  EXPECT_EQ(label->GetBoundValue().AsString(), "Close");
  label->SetBoundValue(TVariant("Bound"));
  EXPECT_EQ(PartOf<TlxText>(*label, "text")->Text(), u"Bound");
}

TEST_F(TextControl, AStyleThatIsATextItselfShowsTheCaption) {
  SetStyles(ObjectText("TlxText", "labelstyle", "Fill.Color = '#FF000000'\r\n"));
  auto* label = Add<TlxLabel>(10, 10, 80, 22);
  label->SetText(u"Whole");
  Settle();
  // The whole style object is the text, with no separate "text" part.
  auto* text = dynamic_cast<TlxText*>(label->StyleObject());
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->Text(), u"Whole");
}

TEST_F(TextControl, AnAutoSizedLabelTakesTheSizeOfItsTextAndFollowsIt) {
  SetStyles(ObjectText(
      "TlxVisualObject", "labelstyle",
      ObjectText("TlxText", "text", "Align = vaClient\r\nPadding.Rect = '(3,1,3,1)'\r\n")));
  auto* label = Add<TlxLabel>(10, 10, 300, 15);
  label->SetWordWrap(false);
  label->SetText(u"A caption of some length");
  Settle();
  // Turned on after layout, so the label shrinks from 300 wide to its text.
  label->SetAutoSize(true);
  const float width = label->Width(), height = label->Height();
  EXPECT_LT(width, 300);
  EXPECT_GT(width, 60);
  EXPECT_GT(height, 10);
  // Binding again keeps the size: the text part gets back the room it was measured in.
  label->UpdateStyle();
  EXPECT_FLOAT_EQ(label->Width(), width);
  EXPECT_FLOAT_EQ(label->Height(), height);
  label->SetText(u"A caption of some length, and longer");
  EXPECT_GT(label->Width(), width);
  EXPECT_EQ(PartOf<TlxText>(*label, "text")->Align(), vaClient);
}

class Button : public ControlFixture {
 protected:
  void SetUp() override {
    ControlFixture::SetUp();
    SetStyles(CaptionStyle("buttonstyle", 1));
    Target = Add<TlxButton>(20, 20, 80, 22);
    Target->SetOnClick(TNotifyEvent([this](TObject*) { ++Clicks; }));
    Settle();
  }
  TlxButton* Target = nullptr;
  int Clicks = 0;
};

// HeardBy must list four IsPressed: the press, dragging off, coming back and the release.
TEST_F(Button, ShowsPressedWhileThePointerHoldsItOnTheButton) {
  Window->MouseMove(50, 30);
  Window->MouseDown(mbLeft, 50, 30);
  EXPECT_TRUE(Target->IsPressed());
  Window->MouseMove(150, 100);  // dragged off: shown released
  EXPECT_FALSE(Target->IsPressed());
  Window->MouseMove(60, 30);  // and back on
  EXPECT_TRUE(Target->IsPressed());
  Window->MouseUp(mbLeft, 60, 30);
  EXPECT_FALSE(Target->IsPressed());
  EXPECT_EQ(Clicks, 1);
  EXPECT_EQ(HeardBy(*Target), Strings(4, "IsPressed"));
}

TEST_F(Button, ReleasedOffTheButtonItDoesNotClick) {
  // Press on the button and release off it.
  Window->Drag(50, 30, 150, 100);
  EXPECT_EQ(Clicks, 0);
  EXPECT_FALSE(Target->IsPressed());
  // Nor does a later release on it that belongs to no press on it.
  Window->Drag(150, 100, 50, 30);
  EXPECT_EQ(Clicks, 0);
}

// A second button below the first, which the hover must leave unpainted.
TEST_F(Button, ItsHoverAnimationRepaintsOnlyTheButton) {
  Add<TlxButton>(20, 60, 80, 22);
  Settle();
  Window->MouseMove(50, 30);
  for (int frame = 0; frame < 10; ++frame) {
    // Ten steps of 25 run the hover animation.
    Backend->AdvanceTime(25);
    for (const TRectI& painted : Window->LastPaintedRects()) {
      SCOPED_TRACE(frame);
      EXPECT_GE(painted.X, 20);
      EXPECT_GE(painted.Y, 20);
      // The first button spans x 20 to 100 and y 20 to 42; the limits leave one pixel more.
      EXPECT_LE(painted.X + painted.Width, 101);
      EXPECT_LE(painted.Y + painted.Height, 43);
    }
  }
  // Lit grey 0x70 against the resting 0x50.
  EXPECT_EQ(Pixel(22, 22), 0xFF707070u);  // lit
  EXPECT_EQ(Pixel(22, 62), 0xFF505050u);  // the other button stays as it was
  Window->MouseMove(150, 120);
  // After the pointer leaves, 250 more bring it back to rest.
  Backend->AdvanceTime(250);
  EXPECT_EQ(Pixel(22, 22), 0xFF505050u);
}

// Without StaysPressed the call is ignored and the style hears nothing; only the second call is
// heard.
TEST_F(Button, IgnoresIsPressedFromCodeUnlessItStaysPressed) {
  Target->SetIsPressed(true);
  EXPECT_FALSE(Target->IsPressed());
  Target->SetStaysPressed(true);
  Target->SetIsPressed(true);
  EXPECT_TRUE(Target->IsPressed());
  EXPECT_EQ(HeardBy(*Target), Strings{"IsPressed"});
}

TEST_F(Button, StaysPressedTogglesOnEveryPressAndIgnoresDraggingOff) {
  Target->SetStaysPressed(true);
  Window->Click(50, 30);
  EXPECT_TRUE(Target->IsPressed());
  // The second press toggles off at once, and dragging off does not bring it back.
  Window->MouseDown(mbLeft, 50, 30);
  EXPECT_FALSE(Target->IsPressed());
  Window->MouseMove(150, 100);
  EXPECT_FALSE(Target->IsPressed());
  Window->MouseUp(mbLeft, 150, 100);
  EXPECT_FALSE(Target->IsPressed());
  // The release off the button is no click, so only the first one counts.
  EXPECT_EQ(Clicks, 1);
  // A fresh look shows the state the button keeps.
  Window->Click(50, 30);
  Target->UpdateStyle();
  EXPECT_TRUE(Target->IsPressed());
  EXPECT_EQ(HeardBy(*Target), Strings{"IsPressed"});
}

TEST_F(Button, SpaceOrReturnOnTheFocusedButtonClicks) {
  Target->SetFocus();
  Window->PressKey(vk::Space);
  Window->PressKey(vk::Return);
  Window->PressKey('A');
  // Space and Return click; 'A' does not.
  EXPECT_EQ(Clicks, 2);
}

TEST_F(Button, ItsModalResultClosesTheModalFormShowingIt) {
  Target->SetModalResult(mrOk);
  // The click runs while ShowModal waits, and the button's ModalResult ends it with mrOk.
  Backend->ExpectModal([this] { Window->Click(50, 30); });
  EXPECT_EQ(Form->ShowModal(), mrOk);
  EXPECT_EQ(Clicks, 1);
}

struct LayoutCase {
  const char* Name;
  TlxButtonLayout Layout;
  int BitmapSize;  // 1: the empty default
  TlxAlign ImageAlign;
  TlxRect ImageRect;  // in the button, when aligned
  TlxRect ImagePadding;
};

// The button is 100 x 60, the picture band 24 and its spacing 4, with 2 of padding all round:
// "left" spans x 2 to 26 with 4 on its caption side, "right" starts at 100 - 2 - 24 = 74, "bottom"
// at 60 - 2 - 24 = 34. A 1 x 1 bitmap counts as none and gets no band.
TEST_F(Button, ABitmapButtonGivesItsPictureABandOnTheSideItsLayoutNames) {
  SetStyles(CaptionStyle("bitmapbuttonstyle", 1, ObjectText("TlxImage", "image")));
  auto* button = Add<TlxBitmapButton>(0, 0, 100, 60);
  button->SetBitmapSize(24);
  button->SetBitmapSpacing(4);
  Settle();
  const LayoutCase cases[] = {
      {"no picture", lxGlyphTop, 1, vaNone, {}, {2, 2, 2, 2}},
      {"left", lxGlyphLeft, 64, vaLeft, {2, 2, 26, 58}, {2, 2, 4, 2}},
      {"right", lxGlyphRight, 64, vaRight, {74, 2, 98, 58}, {4, 2, 2, 2}},
      {"top", lxGlyphTop, 64, vaTop, {2, 2, 98, 26}, {2, 2, 2, 4}},
      {"bottom", lxGlyphBottom, 64, vaBottom, {2, 34, 98, 58}, {2, 4, 2, 2}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TlxBitmap picture(c.BitmapSize, c.BitmapSize);
    picture.Clear(0xFF0000FF);
    button->SetBitmap(&picture);
    button->SetBitmapLayout(c.Layout);
    auto* image = PartOf<TlxImage>(*button, "image");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Align(), c.ImageAlign);
    EXPECT_EQ(image->Bitmap()->Width(), c.BitmapSize);
    // The rect is only checked when the image is aligned to a side.
    if (c.ImageAlign != vaNone) {
      EXPECT_EQ(image->GetParentRect(), c.ImageRect);
    }
    EXPECT_EQ(image->Padding()->Rect(), c.ImagePadding);
    EXPECT_EQ(PartOf<TlxText>(*button, "text")->Padding()->Rect(), (TlxRect{2, 2, 2, 2}));
  }
}

TEST_F(Button, AToolButtonShowsItsPictureAboveItsCaption) {
  SetStyles(CaptionStyle("toolbuttonstyle", 1,
                         ObjectText("TlxImage", "image", "WrapMode = lxImageFit\r\n")));
  auto* button = Add<TlxToolButton>(100, 20, 60, 60);
  button->SetText(u"Load");
  Settle();
  // With the empty default picture the caption has the whole button.
  EXPECT_EQ(PartOf<TlxText>(*button, "text")->GetParentRect(), (TlxRect{2, 2, 58, 58}));
  TlxBitmap picture(256, 256);
  picture.Clear(0xFF00FF00);
  button->SetBitmap(&picture);
  // A 32-high band above the caption at y 36 to 58, with 2 between them.
  EXPECT_EQ(PartOf<TlxImage>(*button, "image")->GetParentRect(), (TlxRect{2, 2, 58, 34}));
  EXPECT_EQ(PartOf<TlxText>(*button, "text")->GetParentRect(), (TlxRect{2, 36, 58, 58}));
  // (130, 30) is (30, 10) within the button, the middle of the picture band.
  EXPECT_EQ(Pixel(130, 30), 0xFF00FF00u);  // the fitted picture, centred in its band
  // (104, 76) is (4, 56) within the button, inside the caption band beside the text.
  EXPECT_EQ(Pixel(104, 76), 0xFF505050u);  // beside the caption, the button's look
}

class CheckBox : public ControlFixture {
 protected:
  void SetUp() override {
    ControlFixture::SetUp();
    SetStyles(CaptionStyle("checkboxstyle", 1));
    Target = Add<TlxCheckBox>(20, 20, 120, 19);
    Target->SetOnChange(TNotifyEvent([this](TObject*) { ++Changes; }));
    Settle();
  }
  TlxCheckBox* Target = nullptr;
  int Changes = 0;
};

TEST_F(CheckBox, AClickChecksAndUnchecksAndTheStyleHearsEachStep) {
  Window->Click(50, 30);
  EXPECT_TRUE(Target->IsChecked());
  EXPECT_FALSE(Target->IsPressed());
  Window->Click(50, 30);
  EXPECT_FALSE(Target->IsChecked());
  EXPECT_EQ(Changes, 2);
  // One IsChecked before the clicks, then for each click a press, a release and the new checked
  // state.
  const Strings expected = {"IsChecked", "IsPressed", "IsPressed", "IsChecked",
                            "IsPressed", "IsPressed", "IsChecked"};
  EXPECT_EQ(HeardBy(*Target), expected);
  // A check box's bound value is its checked state.
  EXPECT_EQ(Target->GetBoundValue(), TVariant(false));
}

TEST_F(CheckBox, ReleasedOffTheBoxItKeepsItsState) {
  Window->MouseDown(mbLeft, 50, 30);
  EXPECT_TRUE(Target->IsPressed());
  Window->MouseMove(200, 100);
  EXPECT_FALSE(Target->IsPressed());
  Window->MouseUp(mbLeft, 200, 100);
  // Releasing off the box leaves it unchecked and raises no change.
  EXPECT_FALSE(Target->IsChecked());
  EXPECT_EQ(Changes, 0);
}

TEST_F(CheckBox, AssigningTheSameStateRaisesNoChange) {
  Target->SetIsChecked(false);
  EXPECT_EQ(Changes, 0);
  // Setting the bound value checks the box and raises the one change; the following
  // SetIsChecked(true) changes nothing.
  Target->SetBoundValue(TVariant(true));
  Target->SetIsChecked(true);
  EXPECT_EQ(Changes, 1);
  // Space toggles the focused box.
  Target->SetFocus();
  // Space unchecks the box, raising the second change.
  Window->PressKey(vk::Space);
  EXPECT_FALSE(Target->IsChecked());
  EXPECT_EQ(Changes, 2);
}

}  // namespace
