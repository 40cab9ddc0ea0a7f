/*
 * Tests TPopupMenu::Popup on the offscreen backend. The backend answers each popup with the next
 * caption queued by ExpectMenu, or dismisses it for nullopt. It records the entries and screen
 * point of each menu it shows. The fixture builds five items whose click handlers log their
 * caption: one radio, one checked, a "-" separator, one disabled and one hidden.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "offscreen_fixture.h"
#include "platform/menus.h"

namespace {

class PopupMenu : public OffscreenTest {
 protected:
  void SetUp() override {
    OffscreenTest::SetUp();
    Menu = new TPopupMenu(&Application());
    for (const char* caption : {"Cut", "Copy", "-", "Paste", "Hidden"})
      Menu->Add(caption, TNotifyEvent([this, caption](TObject*) { Clicked.push_back(caption); }));
    Menu->Items(1)->SetChecked(true);
    Menu->Items(3)->SetEnabled(false);
    Menu->Items(4)->SetVisible(false);
    Menu->Items(0)->SetRadioItem(true);
  }

  TPopupMenu* Menu = nullptr;
  std::vector<std::string> Clicked;
};

TEST_F(PopupMenu, ShowsTheVisibleItemsAtTheScreenPointAndClicksTheChosenOne) {
  Backend->ExpectMenu("Copy");
  TMenuItem* chosen = Menu->Popup(300, 200);
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(chosen->Caption(), "Copy");
  EXPECT_EQ(Clicked, std::vector<std::string>{"Copy"});
  ASSERT_EQ(Backend->Menus().size(), 1u);
  const std::vector<TMenuEntry>& entries = Backend->Menus()[0];
  ASSERT_EQ(entries.size(), 4u) << "the hidden item is left out";
  EXPECT_EQ(entries[0].Caption, "Cut");
  EXPECT_TRUE(entries[0].RadioItem);
  EXPECT_TRUE(entries[1].Checked);
  EXPECT_EQ(entries[2].Caption, "-");
  EXPECT_FALSE(entries[3].Enabled);
  EXPECT_EQ(Backend->MenuPoints()[0], (TPointI{300, 200}));
}

TEST_F(PopupMenu, ADismissedMenuClicksNothing) {
  Backend->ExpectMenu(std::nullopt);
  EXPECT_EQ(Menu->Popup(0, 0), nullptr);
  EXPECT_TRUE(Clicked.empty());
}

// Three popups are made with two scripts queued. Paste is disabled, Delete does not exist, and the
// third popup has no script at all. Each popup returns nullptr and sends one report, and the last
// report lists the visible captions.
TEST_F(PopupMenu, ScriptsThatCannotBeAnsweredAreReported) {
  std::vector<std::string> reported;
  Backend->OnUnscripted = [&](const std::string& What) { reported.push_back(What); };
  Backend->ExpectMenu("Paste");
  Backend->ExpectMenu("Delete");
  EXPECT_EQ(Menu->Popup(0, 0), nullptr) << "a disabled item cannot be chosen";
  EXPECT_EQ(Menu->Popup(0, 0), nullptr);
  EXPECT_EQ(Menu->Popup(0, 0), nullptr);
  EXPECT_TRUE(Clicked.empty());
  ASSERT_EQ(reported.size(), 3u);
  EXPECT_NE(reported[0].find("disabled menu entry Paste"), std::string::npos) << reported[0];
  EXPECT_NE(reported[1].find("no entry Delete"), std::string::npos) << reported[1];
  EXPECT_NE(reported[2].find("Unscripted popup menu [Cut, Copy, -, Paste]"), std::string::npos)
      << reported[2];
}

TEST_F(PopupMenu, AMenuWithoutVisibleItemsIsNotShown) {
  for (int i = 0; i < Menu->Count(); ++i)
    Menu->Items(i)->SetVisible(false);
  EXPECT_EQ(Menu->Popup(0, 0), nullptr);
  EXPECT_TRUE(Backend->Menus().empty());
}

}  // namespace
