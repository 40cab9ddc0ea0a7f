// The expander: its children live in a content object under the header, which folds away to
// leave the expander as high as its button.

#include <algorithm>
#include <memory>
#include <string>

#include "control_fixture.h"
#include "runtime/stream.h"
#include "scene/controls/expander.h"
#include "scene/controls/further_control_classes.h"

namespace {

// Each test starts from a settled 150 x 100 expander at (10, 10) holding one filled box. The
// button's style carries a TTriggerProbe resource named "probe", so a test can count the triggers
// that style hears.
class Expander : public ControlFixture {
 protected:
  void SetUp() override {
    ControlFixture::SetUp();
    RegisterFurtherControlClasses();
    SetStyles(CaptionStyle("expanderstyle", 1) + ObjectText("TlxVisualObject",
                                                            "expanderbuttonstyle",
                                                            ObjectText("TTriggerProbe", "probe")));
    Panel = Add<TlxExpander>(10, 10, 150, 100);
    Child = Add<TFilledBox>(0, 0, 50, 30, Panel);
    // vaClient stretches the child over the content: the panel's 100 less the 25 of the header
    // leaves 75.
    Child->SetAlign(vaClient);
    Settle();
  }

  // Clicks the expand button in the header.
  void ClickButton() {
    // (12, 12) is taken in the button's own coordinates and turned into window coordinates. The
    // pointer is moved there before the click, as a user's would be.
    const TlxPoint at = Panel->ExpandButton()->LocalToAbsolute({12, 12});
    Window->MouseMove(at.X, at.Y);
    Window->Click(at.X, at.Y);
  }

  TlxExpander* Panel = nullptr;
  TFilledBox* Child = nullptr;
};

TEST_F(Expander, ChildrenGoIntoTheContentBelowTheHeader) {
  EXPECT_EQ(Child->Parent(), Panel->Content());
  // The header is 25 high, so the content starts at 25 and fills the remaining 75 of the panel's
  // 100.
  EXPECT_EQ(Panel->Content()->Position()->Y(), 25);
  EXPECT_EQ(Panel->Content()->Height(), 75);
  EXPECT_EQ(Child->Height(), 75);
  // Window (20, 80) is (10, 70) in the panel, which lies inside the content's band from 25 to 100,
  // so the child's colour shows there.
  EXPECT_EQ(Pixel(20, 80), Child->Color);
}

TEST_F(Expander, FoldingLeavesTheButtonsHeightAndUnfoldingGivesTheContentBack) {
  for (int round = 0; round < 3; ++round) {
    ClickButton();
    EXPECT_FALSE(Panel->IsExpanded());
    // Folded, the expander keeps only the height of its button, 24, so the child's pixel at window
    // y 80 is no longer painted.
    EXPECT_EQ(Panel->Height(), 24);
    EXPECT_NE(Pixel(20, 80), Child->Color);
    ClickButton();
    EXPECT_TRUE(Panel->IsExpanded());
    EXPECT_EQ(Panel->Height(), 100);
    EXPECT_EQ(Pixel(20, 80), Child->Color);
  }
  // The style and the button heard every change.
  const auto* probe =
      dynamic_cast<TTriggerProbe*>(Panel->ExpandButton()->StyleObject()->FindResource("probe"));
  ASSERT_NE(probe, nullptr);
  // The probe in the button's style and the expander's own listeners must report the same number
  // of IsExpanded triggers.
  EXPECT_EQ(std::count(probe->Heard.begin(), probe->Heard.end(), "IsExpanded"), 7);
  EXPECT_EQ(HeardBy(*Panel, {"IsExpanded"}).size(), 7u);
  EXPECT_FALSE(Panel->ExpandButton()->CanFocused());
}

TEST_F(Expander, AFoldedExpanderReadBackUnfoldsToItsContentHeight) {
  Panel->SetIsExpanded(false);
  TMemoryStream stream;
  // The expander is saved while folded, yet the text still records the unfolded content height of
  // 75. That lets the read copy unfold to 25 + 75 = 100.
  Panel->SaveToTextStream(stream);
  const std::string text = stream.Bytes();
  EXPECT_NE(text.find("ContentSize = '75'"), std::string::npos) << text;
  stream.SetPosition(0);
  std::unique_ptr<TlxObject> copy(CreateObjectFromTextStream(nullptr, stream));
  auto* read = dynamic_cast<TlxExpander*>(copy.get());
  ASSERT_NE(read, nullptr);
  EXPECT_FALSE(read->IsExpanded());
  EXPECT_EQ(read->Height(), 24);
  read->SetIsExpanded(true);
  EXPECT_EQ(read->Height(), 100);
}

}  // namespace
