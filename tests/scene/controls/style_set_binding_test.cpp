// Every control class of the library finds its style in both shipped style sets and binds
// the parts it needs; the main window's theme answers for every control itself instead of
// leaving it to the dark default.

#include <memory>
#include <string>
#include <vector>

#include "scene/controls/control.h"
#include "scene/controls/style_set_support.h"
#include "scene/core/resources.h"
#include "scene/core/scene_fixture.h"
#include "scene/core/style_lookup.h"

namespace {

using namespace style_sets;

struct TPart {
  std::string_view Name;
  std::string_view Class;
};

struct TControlStyle {
  std::string_view Class;
  // The parts the control looks up in its style copy.
  std::vector<TPart> Parts;
  // Some controls have no style by design: they are plain containers.
  bool Styled = true;
  // The heads-up variants belong to the default style alone.
  bool InMainWindowStyle = true;
};

const TPart Text{"text", "TlxText"};
const TPart Foreground{"foreground", "TlxBrushObject"};
const TPart Image{"image", "TlxImage"};
const TPart Check{"checkmark", "TlxVisualObject"};
const std::vector<TPart> Caption = {Text, Foreground};
const std::vector<TPart> List = {{"background", "TlxVisualObject"},
                                 {"vscrollbar", "TlxScrollBar"},
                                 {"selection", "TlxListBoxSelection"}};
const std::vector<TPart> Field = {
    {"background", "TlxVisualObject"}, Foreground, {"content", "TlxContent"}};

// Every control class of the library, with or without the classes that have landed so far.
const std::vector<TControlStyle>& ControlStyles() {
  static const std::vector<TControlStyle> styles = {
      {"TlxControl", {}, false},
      {"TlxBackground", {}},
      {"TlxPanel", {}},
      {"TlxToolBar", {}},
      {"TlxLabel", Caption},
      {"TlxValueLabel", Caption},
      {"TlxButton", Caption},
      {"TlxSpeedButton", Caption},
      {"TlxBitmapButton", {Text, Foreground, Image}},
      {"TlxToolButton", {Text, Foreground, Image}},
      {"TlxPathButton", {Text, Foreground, {"path", "TlxPath"}}},
      {"TlxCheckBox", {Text, Foreground, Check}},
      {"TlxRadioButton", {Text, Foreground, Check}},
      {"TlxPopupBox", Caption},
      {"TlxListBox", List},
      {"TlxHorzListBox", List},
      {"TlxListBoxItem", {}},
      {"TlxListBoxSelection", {}},
      {"TlxScrollBox", {}, false},
      {"TlxScrollBar",
       {{"htrack", "TlxTrack"},
        {"vtrack", "TlxTrack"},
        {"leftbutton", "TlxButton"},
        {"rightbutton", "TlxButton"},
        {"topbutton", "TlxButton"},
        {"bottombutton", "TlxButton"}}},
      {"TlxTrack", {{"thumb", "TlxThumb"}}},
      {"TlxThumb", {}},
      {"TlxTabControl", {}},
      {"TlxTabItem", Caption},
      {"TlxTextBox", Field},
      {"TlxNumberBox", Field},
      {"TlxHudTextBox", Field, true, false},
      {"TlxHudNumberBox", Field, true, false},
      {"TlxProgressBar",
       {{"Track", "TlxVisualObject"},
        {"hindicator", "TlxVisualObject"},
        {"vindicator", "TlxVisualObject"}}},
      {"TlxAngleButton",
       {{"tick", "TlxVisualObject"}, {"tracktext", "TlxText"}, {"text", "TlxText"}}},
      {"TlxExpander", Caption},
      {"TlxExpanderButton", {}},
  };
  return styles;
}

const TControlStyle* StyleFor(std::string_view Class) {
  for (const TControlStyle& style : ControlStyles())
    if (style.Class == Class) return &style;
  return nullptr;
}

class StyledControls
    : public SceneFixture,
      public ::testing::WithParamInterface<std::tuple<std::string_view, std::string_view>> {
 protected:
  static void SetUpTestSuite() { Offered = std::make_unique<TDefaultStyleOffered>(); }
  static void TearDownTestSuite() { Offered.reset(); }
  static inline std::unique_ptr<TDefaultStyleOffered> Offered;

  void SetUp() override {
    SceneFixture::SetUp();
    RegisterEverySceneClass();
    const std::string_view set = std::get<0>(GetParam());
    if (set != DefaultSet) {
      Styles = new TlxResources(Form);
      Styles->Resource()->SetText(StyleSetBytes(set));
      Scene->SetStyle(Styles);
    }
  }

  // Whether Style lies in the tree of the scene's style set.
  bool FromSceneStyle(TlxObject* Style) const {
    while (Style && Style->Parent())
      Style = Style->Parent();
    return Styles && Style == Styles->Root();
  }

  TlxResources* Styles = nullptr;
};

TEST_P(StyledControls, FindTheirStyleAndBindItsParts) {
  const auto [set, className] = GetParam();
  const TClassInfo* info = FindClass(className);
  if (!info) GTEST_SKIP() << className << " is not part of the library yet";
  const TControlStyle& expected = *StyleFor(className);
  auto* control = dynamic_cast<TlxControl*>(info->Create(nullptr));
  ASSERT_NE(control, nullptr);
  control->SetBounds(10, 10, 120, 60);
  control->SetParent(Root);
  control->ApplyStyle();
  if (!expected.Styled) {
    EXPECT_EQ(control->StyleObject(), nullptr);
    return;
  }
  ASSERT_NE(control->StyleObject(), nullptr);
  for (const TPart& part : expected.Parts) {
    TlxObject* found = control->StyleObject()->FindResource(part.Name);
    ASSERT_NE(found, nullptr) << part.Name;
    EXPECT_TRUE(found->ClassType().InheritsFrom(*FindClass(part.Class)))
        << part.Name << " is a " << found->ClassName();
  }
  if (set == MainWindowSet && expected.InMainWindowStyle) {
    EXPECT_TRUE(FromSceneStyle(FindStyleObject(Scene, control->Resource(), className)));
  }
}

std::vector<std::string_view> ControlClassNames() {
  std::vector<std::string_view> names;
  for (const TControlStyle& style : ControlStyles())
    names.push_back(style.Class);
  return names;
}

INSTANTIATE_TEST_SUITE_P(Shipped, StyledControls,
                         ::testing::Combine(::testing::Values(DefaultSet, MainWindowSet),
                                            ::testing::ValuesIn(ControlClassNames())),
                         [](const ::testing::TestParamInfo<StyledControls::ParamType>& Info) {
                           return std::string(std::get<0>(Info.param)) + "_" +
                                  std::string(std::get<1>(Info.param));
                         });

// A control class that joins the library must join the table above, so that its style is
// checked in both sets.
TEST(ControlClasses, EveryRegisteredOneIsChecked) {
  RegisterEverySceneClass();
  for (const auto& [category, info] : SceneClassCategories()) {
    if (info->InheritsFrom(TlxControl::StaticClass())) {
      EXPECT_NE(StyleFor(info->Name), nullptr) << info->Name;
    }
  }
}

}  // namespace
