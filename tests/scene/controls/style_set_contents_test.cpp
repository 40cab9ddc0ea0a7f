// What the shipped style sets must hold: the default style's 101 style objects in their order
// and class mix, each state trigger with both values, pictures that were really drawn, the
// names the main window looks up, and the framed caption box exactly as the layout asks.

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "runtime/named_resources.h"
#include "scene/controls/background.h"
#include "scene/controls/style_set_support.h"
#include "scene/core/bitmap.h"
#include "scene/core/brush.h"
#include "scene/core/color.h"
#include "scene/core/effect.h"
#include "scene/core/font.h"
#include "scene/core/style_lookup.h"
#include "scene/core/trigger.h"
#include "scene/objects/animation.h"
#include "scene/objects/image.h"
#include "scene/objects/rectangle.h"
#include "scene/objects/text.h"

namespace {

using namespace style_sets;

// The default style's top-level style objects in stream order, 101 in all, as the class mix and
// ChildrenCount below also require. The comparison is ordered and case-sensitive, so a moved,
// renamed or missing entry fails.
constexpr std::string_view DefaultStyleNames[] = {"messagepopupstyle",
                                                  "toolbuttonstyle",
                                                  "toolpathbuttonstyle",
                                                  "backgroundstyle",
                                                  "panelstyle",
                                                  "statusbarstyle",
                                                  "toolbarstyle",
                                                  "expanderstyle",
                                                  "groupboxstyle",
                                                  "buttonstyle",
                                                  "bitmapbuttonstyle",
                                                  "pathbuttonstyle",
                                                  "speedbuttonstyle",
                                                  "anglebuttonstyle",
                                                  "splitterstyle",
                                                  "trackbarstyle",
                                                  "thumbbarstyle",
                                                  "trackstyle",
                                                  "thumbstyle",
                                                  "scrollbarhtrackstyle",
                                                  "scrollbarvtrackstyle",
                                                  "scrollbarleftbutton",
                                                  "scrollbarrightbutton",
                                                  "scrollbartopbutton",
                                                  "scrollbarbottombutton",
                                                  "scrollbarstyle",
                                                  "textboxstyle",
                                                  "popupboxstyle",
                                                  "memostyle",
                                                  "numberboxstyle",
                                                  "labelstyle",
                                                  "valuelabelstyle",
                                                  "listboxstyle",
                                                  "listboxitemstyle",
                                                  "listboxselectionstyle",
                                                  "imagelistboxitemstyle",
                                                  "tabitemstyle",
                                                  "checkboxstyle",
                                                  "radiobuttonstyle",
                                                  "progressbarstyle",
                                                  "sizegripstyle",
                                                  "combolistboxstyle",
                                                  "comboboxstyle",
                                                  "iphonebuttonstyle",
                                                  "CloseButtonStyle",
                                                  "ExpanderButtonStyle",
                                                  "treeviewstyle",
                                                  "treeviewitemstyle",
                                                  "treeviewselectionstyle",
                                                  "treeviewexpanderbuttonstyle",
                                                  "inspectorstyle",
                                                  "inspectoreditstyle",
                                                  "inspectorcomboboxstyle",
                                                  "inspectorpopupboxstyle",
                                                  "inspectorbuttonstyle",
                                                  "tabcontrolstyle",
                                                  "windowstyle",
                                                  "layerwindowstyle",
                                                  "listboxtextstyle",
                                                  "comboboxtextstyle",
                                                  "hudtrackbarstyle",
                                                  "hudnumberboxstyle",
                                                  "hudtextboxstyle",
                                                  "hudmemostyle",
                                                  "hudscrollbarstyle",
                                                  "hudwindowstyle",
                                                  "hudSizeGripStyle",
                                                  "hudCloseButtonStyle",
                                                  "hudlabelstyle",
                                                  "hudbuttonstyle",
                                                  "hudcheckboxstyle",
                                                  "hudradiobuttonstyle",
                                                  "hudgroupboxstyle",
                                                  "hudpopupboxstyle",
                                                  "hudanglebuttonstyle",
                                                  "hudthumbbarstyle",
                                                  "hudscrollbarvtrackstyle",
                                                  "hudscrollbarhtrackstyle",
                                                  "hudscrollbarleftbutton",
                                                  "hudscrollbarrightbutton",
                                                  "hudscrollbartopbutton",
                                                  "hudscrollbarbottombutton",
                                                  "grad",
                                                  "hudhthumbstyle",
                                                  "hudvthumbstyle",
                                                  "hudcomboboxstyle",
                                                  "hudcombolistboxselectionstyle",
                                                  "hudcombolistboxstyle",
                                                  "hudtrackstyle",
                                                  "hudtabcontrolstyle",
                                                  "hudtabitemstyle",
                                                  "hudstatusbarstyle",
                                                  "hudpanelstyle",
                                                  "hudlistboxstyle",
                                                  "hudlistboxitemstyle",
                                                  "hudlistboxselectionstyle",
                                                  "droptargetstyle",
                                                  "iconconfirmation",
                                                  "iconinformation",
                                                  "iconwarning",
                                                  "iconerror"};

// The style names of the main window's theme: one for every control class the window and its
// dialogs may show, so that none falls back to the dark default.
constexpr std::string_view MainWindowNames[] = {"backgroundstyle",
                                                "panelstyle",
                                                "toolbarstyle",
                                                "statusbarstyle",
                                                "toolbuttonstyle",
                                                "buttonstyle",
                                                "bitmapbuttonstyle",
                                                "pathbuttonstyle",
                                                "speedbuttonstyle",
                                                "popupboxstyle",
                                                "labelstyle",
                                                "valuelabelstyle",
                                                "checkboxstyle",
                                                "radiobuttonstyle",
                                                "tabcontrolstyle",
                                                "tabitemstyle",
                                                "listboxstyle",
                                                "listboxitemstyle",
                                                "listboxselectionstyle",
                                                "comboboxstyle",
                                                "combolistboxstyle",
                                                "scrollbarstyle",
                                                "scrollbarhtrackstyle",
                                                "scrollbarvtrackstyle",
                                                "scrollbarleftbutton",
                                                "scrollbarrightbutton",
                                                "scrollbartopbutton",
                                                "scrollbarbottombutton",
                                                "trackstyle",
                                                "thumbstyle",
                                                "progressbarstyle",
                                                "textboxstyle",
                                                "numberboxstyle",
                                                "memostyle",
                                                "treeviewstyle",
                                                "treeviewitemstyle",
                                                "treeviewselectionstyle",
                                                "groupboxstyle",
                                                "expanderstyle",
                                                "ExpanderButtonStyle",
                                                "splitterstyle",
                                                "sizegripstyle",
                                                "anglebuttonstyle"};

// Registers every scene class first so the reader can create each class the set names. It then
// converts the set's text form to binary and reads it with ReadStrictly. The strings it collects
// into ignored go unchecked, and callers only assert that a root came back.
std::unique_ptr<TlxObject> ReadSet(std::string_view Name) {
  RegisterEverySceneClass();
  std::vector<std::string> ignored;
  return ReadStrictly(TextToBinary(StyleSetBytes(Name)), ignored);
}

// The root is a background sheet of 548 x 547 with a solid fill. Its style objects are then
// checked for names, order, class mix and design-time hiding.
TEST(DefaultStyle, IsADarkSheetOf101StyleObjectsInTheirOrder) {
  const auto root = ReadSet(DefaultSet);
  // The assert stops the test on a failed read, before the casts below use the root.
  ASSERT_NE(root, nullptr);
  auto* sheet = dynamic_cast<TlxBackground*>(root.get());
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->Width(), 548);
  EXPECT_EQ(sheet->Height(), 547);
  EXPECT_EQ(sheet->Fill()->Style(), lxBrushSolid);
  EXPECT_EQ(sheet->Fill()->Color(), "#FF2B2B2B");

  std::vector<std::string_view> names;
  std::map<std::string, int> classes;
  // Walks the style objects in order, gathering names for the ordered check and counting each
  // class by name.
  for (TlxObject* style : StyleObjects(*root)) {
    names.push_back(style->ResourceName());
    ++classes[std::string(style->ClassName())];
    if (auto* visual = dynamic_cast<TlxVisualObject*>(style)) {
      // Each visual style object must be hidden at design time; non-visual ones, such as the brush
      // object, are skipped by the cast.
      EXPECT_TRUE(visual->DesignHide()) << style->ResourceName();
    }
  }
  // Compares the whole gathered list at once, so a failure shows both full sequences.
  EXPECT_EQ(names, std::vector<std::string_view>(std::begin(DefaultStyleNames),
                                                 std::end(DefaultStyleNames)));
  // 76 + 16 + 5 + 3 + 1 = 101, one per name above.
  const std::map<std::string, int> mix = {{"TlxLayout", 76},
                                          {"TlxRectangle", 16},
                                          {"TlxImage", 5},
                                          {"TlxEllipse", 3},
                                          {"TlxBrushObject", 1}};
  EXPECT_EQ(classes, mix);
  // The single brush object is the one named grad.
  EXPECT_EQ(root->FindResource("grad")->ClassName(), "TlxBrushObject");
}

// Every state a control announces is answered both ways somewhere in the default style.
TEST(DefaultStyle, AnswersEveryStateWhenItComesAndWhenItGoes) {
  const auto root = ReadSet(DefaultSet);
  ASSERT_NE(root, nullptr);
  // Collects every distinct condition in the whole tree, so a state only needs to be answered once
  // anywhere.
  std::set<std::string> conditions;
  // Animations and effects carry triggers; any other object leaves trigger empty and adds nothing.
  ForEachObject(*root, [&](TlxObject& Object) {
    std::string trigger;
    if (auto* animation = dynamic_cast<TlxAnimation*>(&Object)) trigger = animation->Trigger();
    if (auto* effect = dynamic_cast<TlxEffect*>(&Object)) trigger = effect->Trigger();
    size_t start = 0;
    // Splits a trigger at each ';'. For "IsMouseOver=true;IsPressed=false", the first find gives
    // 16 and yields IsMouseOver=true, and start moves to 17. The next find gives npos, which min
    // turns into the size 32, yielding IsPressed=false. Start then becomes 33, which ends the
    // loop.
    while (start < trigger.size()) {
      const size_t end = std::min(trigger.find(';', start), trigger.size());
      conditions.insert(trigger.substr(start, end - start));
      start = end + 1;
    }
  });
  // All ten states must appear with both =true and =false as exact conditions, so a condition
  // spelled with spaces or other casing would not match.
  for (const char* state : {"IsMouseOver", "IsPressed", "IsSelected", "IsChecked", "IsExpanded",
                            "IsOpen", "IsDropDown", "IsVisible", "IsDragOver", "IsFocused"})
    for (const char* value : {"=true", "=false"})
      EXPECT_TRUE(conditions.count(std::string(state) + value)) << state << value;
}

// The message icons and grips are drawn at build time; a picture that failed to draw would
// stream as an empty or transparent bitmap.
TEST(DefaultStyle, CarriesItsDrawnPictures) {
  const auto root = ReadSet(DefaultSet);
  ASSERT_NE(root, nullptr);
  // Not a structured binding: clang before 16 cannot capture one in a lambda.
  for (const auto& entry : {std::pair{"iconconfirmation", 48},
                            {"iconinformation", 48},
                            {"iconwarning", 48},
                            {"iconerror", 48},
                            {"sizegripstyle", 16}}) {
    // Each entry pairs a picture's resource name with its expected side: 48 for the four message
    // icons and 16 for the size grip.
    const char* const name = entry.first;
    const int size = entry.second;
    auto* picture = dynamic_cast<TlxImage*>(root->FindResource(name));
    ASSERT_NE(picture, nullptr) << name;
    // The bitmap must be exactly size x size, which the pixel count below relies on.
    TlxBitmap& bitmap = *picture->Bitmap();
    EXPECT_EQ(bitmap.Width(), size) << name;
    EXPECT_EQ(bitmap.Height(), size) << name;
    const TlxColor* pixels = bitmap.Bits();
    // Counts the pixels of the size * size bitmap whose alpha passes Test.
    const auto count = [&](auto Test) {
      return static_cast<int>(std::count_if(pixels, pixels + size * size,
                                            [&](TlxColor c) { return Test(ColorAlpha(c)); }));
    };
    // Both thresholds use integer division: for 48, more than 2304 / 20 = 115 pixels must have
    // alpha of at least 128, and for 16, more than 256 / 20 = 12. More than the same number must
    // also be fully clear. An empty bitmap fails the first check, and one filled edge to edge
    // fails the second.
    EXPECT_GT(count([](int Alpha) { return Alpha >= 128; }), size * size / 20) << name;
    EXPECT_GT(count([](int Alpha) { return Alpha == 0; }), size * size / 20) << name;
  }
}

TEST(DefaultStyle, IsTheNamedResourceTheStyleLookupLoads) {
  // Registration comes first so that reading the default style can create its classes.
  RegisterEverySceneClass();
  // Offered twice, as start-up code of several layers may do; an empty entry in between, as
  // a test may leave, does not hide it.
  AddNamedResource(DefaultStyleResourceName, DefaultStyleResourceType, {});
  // The empty entry added just above comes before these two offers, and the lookup below must
  // still find the style text.
  const TDefaultStyleOffered first;
  const TDefaultStyleOffered again;
  // The text found equals DefaultStyleText, not the empty entry.
  const std::string* text = FindNamedResource(DefaultStyleResourceName, DefaultStyleResourceType);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(*text, DefaultStyleText());
  FreeDefaultStyle();
  TlxObject* style = DefaultStyle();
  ASSERT_NE(style, nullptr);
  // 101 children, one for each name in DefaultStyleNames.
  EXPECT_EQ(style->ChildrenCount(), 101);
  EXPECT_NE(style->FindResource("buttonstyle"), nullptr);
}

// Each of the theme's names must resolve to a visual object in the main window set; a missing name
// also fails, because a null style fails the condition.
TEST(MainWindowStyle, NamesAStyleForEveryControlTheWindowMayShow) {
  const auto root = ReadSet(MainWindowSet);
  ASSERT_NE(root, nullptr);
  for (const std::string_view name : MainWindowNames) {
    TlxObject* style = root->FindResource(name);
    EXPECT_TRUE(style && style->IsVisual()) << name;
  }
}

// The extras set holds a visual styleboxstyle and a container rectangle drawn only as a stroke.
// Its 4-unit radii round just its two top corners, and it clips its children.
TEST(MainWindowExtras, FrameTheSizeBoxesExactlyAsTheLayoutAsks) {
  const auto root = ReadSet(MainWindowExtrasSet);
  ASSERT_NE(root, nullptr);
  ASSERT_NE(root->FindResource("styleboxstyle"), nullptr);
  EXPECT_TRUE(root->FindResource("styleboxstyle")->IsVisual());
  auto* frame = dynamic_cast<TlxRectangle*>(root->FindResource("container"));
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->Fill()->Style(), lxBrushNone);
  EXPECT_EQ(frame->Stroke()->Color(), "#FF828282");
  EXPECT_EQ(frame->XRadius(), 4);
  EXPECT_EQ(frame->YRadius(), 4);
  EXPECT_EQ(frame->Corners(), (TlxCorners{lxCornerTopLeft, lxCornerTopRight}));
  EXPECT_EQ(frame->CornerType(), lxCornerRound);
  EXPECT_TRUE(frame->ClipChildren());
  // Its one child is a 19-high bar aligned to the bottom, with its own fill and stroke.
  ASSERT_EQ(frame->ChildrenCount(), 1);
  auto* bar = dynamic_cast<TlxRectangle*>(frame->Children(0));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->Align(), vaBottom);
  EXPECT_EQ(bar->Height(), 19);
  EXPECT_EQ(bar->Fill()->Color(), "#5AE6E6E6");
  EXPECT_EQ(bar->Stroke()->Color(), "#FFA0A0A0");
  // The caption is found by the resource name text inside the bar; it fills the bar through
  // vaClient, with an 11-size font.
  auto* caption = dynamic_cast<TlxText*>(bar->FindResource("text"));
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->Align(), vaClient);
  EXPECT_EQ(caption->Font()->Size(), 11);
}

}  // namespace
