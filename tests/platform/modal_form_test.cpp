/*
 * Tests ShowModal on the offscreen backend, where each modal loop must be scripted in advance with
 * ExpectModal. The script runs while the form is shown modally. The ModalResult it sets becomes
 * ShowModal's return value, and closing the form or leaving it open ends as Cancel. A modal form
 * with no script raises EInvalidOperation, and the message names the form's caption.
 */
#include <gtest/gtest.h>

#include "offscreen_fixture.h"
#include "runtime/exceptions.h"

namespace {

using ModalForm = OffscreenTest;

TEST_F(ModalForm, ShowModalReturnsTheResultTheScriptSets) {
  TTestForm* main = NewForm();
  main->Show();
  auto* dialog = new TTestForm(main);
  dialog->SetCaption("Options");
  bool sawModal = false;
  // The script runs inside ShowModal, so it sees the dialog visible, modal and active. Afterwards
  // the active form is expected to be main again.
  Backend->ExpectModal([&] {
    sawModal =
        dialog->Visible() && WindowOf(*dialog).Modal() && Application().ActiveForm() == dialog;
    dialog->SetModalResult(mrOk);
  });
  EXPECT_EQ(dialog->ShowModal(), mrOk);
  EXPECT_TRUE(sawModal);
  EXPECT_FALSE(dialog->Visible());
  EXPECT_FALSE(WindowOf(*dialog).Modal());
  EXPECT_EQ(Application().ActiveForm(), main);
}

TEST_F(ModalForm, ClosingAModalFormAnswersCancel) {
  struct TCase {
    const char* Name;
    void (*Close)(TTestForm&);
  };
  const TCase cases[] = {
      {"Close", [](TTestForm& F) { F.Close(); }},
      {"close button", [](TTestForm& F) { WindowOf(F).RequestClose(); }},
  };
  for (const TCase& c : cases) {
    auto* dialog = NewForm();
    Backend->ExpectModal([&] { c.Close(*dialog); });
    EXPECT_EQ(dialog->ShowModal(), mrCancel) << c.Name;
  }
}

TEST_F(ModalForm, CloseQueryCanKeepAModalFormOpen) {
  TTestForm* dialog = NewForm();
  dialog->SetOnCloseQuery(TCloseQueryEvent([](TObject*, bool& CanClose) { CanClose = false; }));
  std::string reported;
  Backend->OnUnscripted = [&](const std::string& What) { reported = What; };
  // The OnCloseQuery handler vetoes the close, so RequestClose returns false and the script
  // returns with the loop still open.
  Backend->ExpectModal([&] { EXPECT_FALSE(WindowOf(*dialog).RequestClose()); });
  EXPECT_EQ(dialog->ShowModal(), mrCancel) << "a modal loop the script left open ends as Cancel";
  EXPECT_NE(reported.find("left the modal form"), std::string::npos) << reported;
}

TEST_F(ModalForm, AnUnscriptedModalFormIsAnError) {
  TTestForm* dialog = NewForm();
  dialog->SetCaption("Surprise");
  try {
    dialog->ShowModal();
    FAIL() << "EInvalidOperation expected";
  } catch (const EInvalidOperation& e) {
    EXPECT_NE(std::string(e.what()).find("Surprise"), std::string::npos) << e.what();
  }
}

}  // namespace
