/*
 * Tests a popup box whose click opens a menu of its items through the fixture's backend. The
 * chosen entry becomes the item index, the text and the caption of the style's text part, and
 * OnChange fires once per real change. The fixture adds a 137 x 21 box at (40, 60) holding four
 * items and counts changes, checking that each sender is the box. Each ExpectMenu call scripts the
 * answer of one later menu, in order, with nullopt meaning dismissal.
 */
#include <string>
#include <vector>

#include "control_fixture.h"
#include "scene/controls/list_box_classes.h"
#include "scene/controls/popup_box.h"
#include "scene/objects/text.h"

namespace {

class PopupBox : public ControlFixture {
 protected:
  void SetUp() override {
    ControlFixture::SetUp();
    RegisterListBoxClasses();
    SetStyles(CaptionStyle("popupboxstyle", 1));
    Box = Add<TlxPopupBox>(40, 60, 137, 21);
    Box->Items()->SetText(u"Mac OS X Icon\nWindows Icon\nPNG Image\nChange Folder Icon");
    Box->SetOnChange(TNotifyEvent([this](TObject* Sender) {
      EXPECT_EQ(Sender, Box);
      ++Changes;
    }));
    Settle();
  }
  TlxPopupBox* Box = nullptr;
  int Changes = 0;
};

TEST_F(PopupBox, AClickOpensTheMenuOfItsItemsCentredOnTheBoxAndTakesTheChoice) {
  Box->SetItemIndex(0);
  // Reset after the setup change so that only the click's change is counted.
  Changes = 0;
  Backend->ExpectMenu("PNG Image");
  Window->Click(100, 70);
  EXPECT_EQ(Box->ItemIndex(), 2);
  EXPECT_EQ(Box->Text(), u"PNG Image");
  EXPECT_EQ(PartOf<TlxText>(*Box, "text")->Text(), u"PNG Image");
  EXPECT_EQ(Changes, 1);
  ASSERT_EQ(Backend->Menus().size(), 1u);
  const std::vector<TMenuEntry>& shown = Backend->Menus()[0];
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[3].Caption, "Change Folder Icon");
  // Only the item that was current when the menu opened, index 0, is shown checked.
  for (size_t i = 0; i < shown.size(); ++i)
    EXPECT_EQ(shown[i].Checked, i == 0);
  // 21 high with 4 items: 10.5 - 40 = -29.5, truncated to -29, from the box's top left.
  const TPointI window = Window->ClientToScreen({0, 0});
  EXPECT_EQ(Backend->MenuPoints()[0], (TPointI{window.X + 40, window.Y + 60 - 29}));
}

TEST_F(PopupBox, ChoosingTheCurrentItemOrDismissingTheMenuChangesNothing) {
  Box->SetItemIndex(1);
  Changes = 0;
  Backend->ExpectMenu("Windows Icon");
  Backend->ExpectMenu(std::nullopt);
  Window->Click(100, 70);
  Window->Click(100, 70);
  EXPECT_EQ(Box->ItemIndex(), 1);
  EXPECT_EQ(Changes, 0);
  // Both scripted answers were used, one per click.
  EXPECT_EQ(Backend->PendingScripts(), 0);
}

TEST_F(PopupBox, ItsBoundValueIsTheTextOfItsChoice) {
  Box->SetBoundValue(TVariant("Windows Icon"));
  EXPECT_EQ(Box->ItemIndex(), 1);
  EXPECT_EQ(Box->GetBoundValue().AsString(), "Windows Icon");
  Box->SetBoundValue(TVariant("Nothing like it"));
  EXPECT_EQ(Box->ItemIndex(), -1);
  // Two changes: one to index 1, then one to -1 for text that no item has.
  EXPECT_EQ(Changes, 2);
}

TEST_F(PopupBox, AnIndexBeyondItsItemsShowsNoItemUntilTheItemsReachIt) {
  Box->Items()->SetText(u"One");
  // Index 2 is kept even though there is only one item; the text stays empty until a third item
  // exists.
  Box->SetItemIndex(2);
  EXPECT_EQ(Box->ItemIndex(), 2);
  EXPECT_EQ(Box->Text(), u"");
  Box->Items()->SetText(u"One\nTwo\nThree");
  EXPECT_EQ(Box->Text(), u"Three");
}

}  // namespace
