/*
 * Checks how a control finds, attaches, saves, replaces and keeps its style copy taken from the
 * scene's style set. Each test writes style texts with the fixture's helpers, adds controls under
 * the root and calls Settle before looking at the copy, its parts or the painted pixels. The Tag
 * written into each style root tells which style a control copied. The cases cover lookup by
 * resource name and by class, controls outside the scene, broken or self-holding styles, and
 * backgrounds that hide their style.
 */
#include <string>

#include "control_fixture.h"
#include "runtime/stream.h"
#include "scene/controls/background.h"
#include "scene/controls/button.h"
#include "scene/controls/panel.h"
#include "scene/core/bounds.h"
#include "scene/core/brush.h"
#include "scene/core/position.h"
#include "scene/objects/rectangle.h"
#include "scene/objects/text.h"

namespace {

class ControlStyle : public ControlFixture {};

// Each case gives a fresh button one Resource value; ExpectedTag is the Tag passed to CaptionStyle
// for the style the button should copy.
struct LookupCase {
  const char* Name;
  const char* Resource;
  int ExpectedTag;  // 0: no style copy
};

TEST_F(ControlStyle, FindsItsStyleByResourceOrByItsClassName) {
  // Two styles tagged 1 and 2, so the copy's Tag shows which entry was picked.
  SetStyles(CaptionStyle("buttonstyle", 1) + CaptionStyle("SpeedButtonStyle", 2));
  const LookupCase cases[] = {
      {"derived from the class", "", 1},
      {"named, any case", "speedbuttonstyle", 2},
      {"unknown name falls back to the class", "nosuchstyle", 1},
  };
  for (const LookupCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto* button = Add<TlxButton>(10, 10, 80, 22);
    button->SetResource(c.Resource);
    // Settle lets the scene apply the style before the copy is checked.
    Settle();
    ASSERT_NE(button->StyleObject(), nullptr);
    EXPECT_EQ(button->StyleObject()->Tag(), c.ExpectedTag);
    // Deleting each button keeps the next case's button the only control under the root.
    delete button;
  }
  // A name that exists nowhere, for a class without a style of its own: no copy, no error.
  auto* panel = Add<TlxPanel>(10, 10, 80, 22);
  panel->SetResource("nosuchstyle");
  Settle();
  EXPECT_EQ(panel->StyleObject(), nullptr);
  // No children means nothing was attached in place of a missing copy.
  EXPECT_EQ(panel->ChildrenCount(), 0);
}

TEST_F(ControlStyle, AttachesAStyleCopyAsALockedUnstoredFirstChildCoveringTheControl) {
  SetStyles(CaptionStyle("buttonstyle", 1));
  auto* button = Add<TlxButton>(20, 30, 80, 22);
  // A picture added in a designer is painted over the button's look.
  AddBox(button, 4, 4, 10, 10, 0xFF00FF00);
  Settle();
  TlxVisualObject* style = button->StyleObject();
  ASSERT_NE(style, nullptr);
  // The copy is put first even though the box was added before Settle, so the box paints over it
  // and the count of 2 is the copy plus the box.
  EXPECT_EQ(button->Children(0), style);
  EXPECT_EQ(button->ChildrenCount(), 2);
  EXPECT_EQ(style->Align(), vaContents);
  EXPECT_EQ(style->ResourceName(), "");
  EXPECT_EQ(style->Width(), 80);
  EXPECT_EQ(style->Height(), 22);
  EXPECT_EQ(Pixel(26, 36), 0xFF00FF00u);
  // (90, 48) lies inside the button but outside the green box, so only the background rectangle
  // paints it.
  EXPECT_EQ(Pixel(90, 48), 0xFF505050u);  // the style's background
  auto* text = PartOf<TlxText>(*button, "text");
  ASSERT_NE(text, nullptr);
  for (TlxObject* part : {static_cast<TlxObject*>(style), static_cast<TlxObject*>(text)}) {
    EXPECT_FALSE(part->Stored());
    EXPECT_TRUE(static_cast<TlxVisualObject*>(part)->Locked());
    EXPECT_TRUE(part->IsStylePart());
  }
  // A press anywhere on the look reaches the button, not its parts.
  EXPECT_EQ(Scene->ObjectAtPoint(60, 40), button);
}

TEST_F(ControlStyle, SavingAControlWritesNoneOfItsStyleCopy) {
  SetStyles(CaptionStyle("buttonstyle", 1));
  auto* button = Add<TlxButton>(20, 30, 80, 22);
  button->SetText(u"Save");
  Settle();
  ASSERT_NE(button->StyleObject(), nullptr);
  TMemoryStream text;
  button->SaveToTextStream(text);
  // The saved text must name the button and its caption but hold no class or property that only
  // the style brings.
  const std::string written = text.Bytes();
  EXPECT_NE(written.find("TlxButton"), std::string::npos) << written;
  EXPECT_NE(written.find("Save"), std::string::npos) << written;
  // Padding is set only on the style's text part, so finding it would mean the copy was written.
  for (const char* fromStyle : {"TlxRectangle", "TlxText", "TTriggerProbe", "Padding"})
    EXPECT_EQ(written.find(fromStyle), std::string::npos) << fromStyle << " in\n" << written;
}

TEST_F(ControlStyle, ChangingTheStyleSetReskinsEveryControl) {
  SetStyles(CaptionStyle("buttonstyle", 1));
  auto* first = Add<TlxButton>(10, 10, 80, 22);
  auto* second = Add<TlxButton>(10, 40, 80, 22);
  first->SetText(u"One");
  Settle();
  ASSERT_EQ(first->StyleObject()->Tag(), 1);
  // The second button never got text, yet it is reskinned too, with tag 7.
  SetStyles(CaptionStyle("buttonstyle", 7));
  for (TlxButton* button : {first, second}) {
    ASSERT_NE(button->StyleObject(), nullptr);
    EXPECT_EQ(button->StyleObject()->Tag(), 7);
    EXPECT_EQ(button->ChildrenCount(), 1);  // the old copy is gone
  }
  // The new copy shows the state the control kept.
  EXPECT_EQ(PartOf<TlxText>(*first, "text")->Text(), u"One");
  // An empty set removes every copy and leaves the controls with no children.
  SetStyles({});
  EXPECT_EQ(first->StyleObject(), nullptr);
  EXPECT_EQ(first->ChildrenCount(), 0);
}

TEST_F(ControlStyle, AControlStyledBeforeJoiningTheSceneTakesTheScenesStyle) {
  SetStyles(CaptionStyle("buttonstyle", 1) + CaptionStyle("speedbuttonstyle", 2));
  // A live style object outside the scene's style set, found when no scene is asked.
  TlxVisualObject loose(nullptr);
  loose.SetResourceName("speedbuttonstyle");
  loose.SetTag(3);
  auto* button = new TlxButton(nullptr);
  button->SetResource("speedbuttonstyle");
  ASSERT_NE(button->StyleObject(), nullptr);
  EXPECT_EQ(button->StyleObject()->Tag(), 3);
  button->SetParent(Root);
  Settle();
  ASSERT_NE(button->StyleObject(), nullptr);
  EXPECT_EQ(button->StyleObject()->Tag(), 2);
}

struct BrokenStyle {
  const char* Name;
  std::string Text;
};

// Styles a designer can get wrong; the button must keep working with whatever look is left.
TEST_F(ControlStyle, ABrokenStyleLeavesTheControlWorking) {
  // Each case replaces the whole style set and adds a fresh button. The click at (50, 20) falls
  // inside its bounds of 10..90 by 10..32, and must fire exactly once and leave the caption
  // unchanged.
  const BrokenStyle cases[] = {
      {"no parts at all", ObjectText("TlxVisualObject", "buttonstyle")},
      {"parts of the wrong classes",
       ObjectText("TlxVisualObject", "buttonstyle",
                  ObjectText("TlxRectangle", "text") + ObjectText("TlxText", "foreground") +
                      ObjectText("TlxText", "image"))},
      {"a style that is not visual", ObjectText("TlxBrushObject", "buttonstyle")},
      {"triggers and animations that reach nothing",
       ObjectText(
           "TlxVisualObject", "buttonstyle",
           ObjectText(
               "TlxRectangle", "background",
               "Align = vaContents\r\n" +
                   FillAnimation("IsMouseOver=maybe;;=;IsNothing=true", "#FF000000", "#FFFFFFFF") +
                   FillAnimation("IsPressed=true", "no colour", "#FFFFFFFF") +
                   ObjectText("TlxColorAnimation", {},
                              "Trigger = 'IsPressed=true'\r\nPropertyName = 'No.Such'\r\n") +
                   ObjectText("TlxGlowEffect", {}, "Trigger = '=IsPressed'\r\n")))},
  };
  for (const BrokenStyle& c : cases) {
    SCOPED_TRACE(c.Name);
    SetStyles(c.Text);
    auto* button = Add<TlxButton>(10, 10, 80, 22);
    int clicks = 0;
    button->SetOnClick(TNotifyEvent([&](TObject*) { ++clicks; }));
    button->SetText(u"Go");
    Settle();
    Window->Click(50, 20);
    Settle();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->Text(), u"Go");
    delete button;
  }
}

TEST_F(ControlStyle, AStyleHoldingAControlOfThatStyleIsNotCopiedIntoItselfAgain) {
  // The panel inside panelstyle would itself look up panelstyle, so copying its style would nest
  // copies without end.
  SetStyles(ObjectText("TlxVisualObject", "panelstyle",
                       ObjectText("TlxPanel", {}, "Width = 20\r\nHeight = 20\r\n")));
  auto* panel = Add<TlxPanel>(10, 10, 80, 40);
  Settle();
  ASSERT_NE(panel->StyleObject(), nullptr);
  // The inner panel is the first child of the outer panel's copy and must stay unstyled.
  auto* inner = dynamic_cast<TlxPanel*>(panel->StyleObject()->Children(0));
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->StyleObject(), nullptr);
  // A panel that merely sits inside another takes the same style as usual.
  auto* nested = Add<TlxPanel>(5, 5, 30, 20, panel);
  Settle();
  EXPECT_NE(nested->StyleObject(), nullptr);
}

struct BackgroundCase {
  const char* Name;
  bool OwnFill;
  bool TransparentHost;
  bool StyleShows;
};

TEST_F(ControlStyle, ABackgroundWithAFillOrOnATransparentHostKeepsItsStyleOutOfSight) {
  SetStyles(ObjectText("TlxRectangle", "backgroundstyle",
                       "Fill.Color = '#FF2B2B2B'\r\nStroke.Style = lxBrushNone\r\n"));
  const BackgroundCase cases[] = {
      {"plain", false, false, true},
      {"own fill", true, false, false},
      {"root of a transparent host", false, true, false},
  };
  for (const BackgroundCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Scene->SetTransparency(c.TransparentHost);
    // The old root is freed and Root cleared so the background becomes the scene's root; a new
    // white root is put back at the end of each case.
    delete std::exchange(Root, nullptr);  // the background becomes the scene's root
    auto* background = new TlxBackground(nullptr);
    background->Fill()->SetStyle(c.OwnFill ? lxBrushSolid : lxBrushNone);
    background->Fill()->SetSolidColor(0xFF0000FF);
    Scene->AddObject(background);
    Settle();
    ASSERT_NE(background->StyleObject(), nullptr);
    // Plain shows the style's grey 0xFF2B2B2B. Own fill hides the style behind the background's
    // blue 0xFF0000FF. On a transparent host with no fill, nothing is painted, giving 0.
    const uint32_t expected = c.StyleShows ? 0xFF2B2B2Bu : c.OwnFill ? 0xFF0000FFu : 0u;
    EXPECT_EQ(Pixel(100, 75), expected);
    // Hiding is not a change of the style: it stays visible, and nothing asks for repaints.
    EXPECT_TRUE(background->StyleObject()->Visible());
    EXPECT_FALSE(Window->HasPendingPaint());
    delete background;
    Root = new TFilledBox(nullptr, 0xFFFFFFFF);
    Scene->AddObject(Root);
  }
}

}  // namespace
