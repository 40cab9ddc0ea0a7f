/*
 * Exercises application-wide error reporting, the run loop and active-form tracking against the
 * offscreen backend from the shared fixture. Message boxes are answered from answers scripted with
 * ExpectMessageBox, and each box shown is recorded in Messages() for the test to inspect. Setting
 * Application().OnException changes where GuardedCall and window events send an error.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "offscreen_fixture.h"
#include "platform/timer.h"
#include "runtime/exceptions.h"

namespace {

using ApplicationTest = OffscreenTest;

// With no OnException set, GuardedCall catches the error and shows it in an mtError box titled
// with the application title. The scripted mrOk answers that box.
TEST_F(ApplicationTest, GuardedCallShowsAnErrorInAnErrorBoxAndCarriesOn) {
  Application().SetTitle("Pictoforge");
  Backend->ExpectMessageBox(mrOk);
  EXPECT_NO_THROW(GuardedCall([] { throw EConvertError("'x' is not a number"); }));
  ASSERT_EQ(Backend->Messages().size(), 1u);
  EXPECT_EQ(Backend->Messages()[0].Text, "'x' is not a number");
  EXPECT_EQ(Backend->Messages()[0].Type, mtError);
  EXPECT_EQ(Backend->Messages()[0].Title, "Pictoforge");
}

// Once OnException is set, no box is shown. A thrown value that is no std::exception, such as 42,
// still reaches the handler, whose what() then gives "Unknown error".
TEST_F(ApplicationTest, OnExceptionReplacesTheErrorBoxAndHearsUnknownErrorsToo) {
  std::vector<std::string> reported;
  Application().OnException = [&](const std::exception& E) { reported.push_back(E.what()); };
  GuardedCall([] { throw std::runtime_error("broken"); });
  GuardedCall([] { throw 42; });
  EXPECT_EQ(reported, (std::vector<std::string>{"broken", "Unknown error"}));
  EXPECT_TRUE(Backend->Messages().empty());
}

// The close handler throws, yet RequestClose still returns true and the form ends hidden. The
// exception is only passed to OnException.
TEST_F(ApplicationTest, EventsFromTheWindowGoThroughTheReport) {
  TTestForm* form = NewForm();
  form->SetOnClose(TNotifyEvent([](TObject*) { throw EInvalidOperation("no close today"); }));
  std::vector<std::string> reported;
  Application().OnException = [&](const std::exception& E) { reported.push_back(E.what()); };
  form->Show();
  EXPECT_TRUE(WindowOf(*form).RequestClose());
  EXPECT_EQ(reported, std::vector<std::string>{"no close today"});
  EXPECT_FALSE(form->Visible());
}

// Run shows the main form and returns once the timer closes it. The offscreen clock then reads
// exactly the 500 ms interval, so the wait happens in backend time.
TEST_F(ApplicationTest, RunShowsTheMainFormAndReturnsWhenItCloses) {
  TTestForm* main = NewForm();
  auto* closer = new TTimer(main);
  closer->SetInterval(500);
  closer->SetOnTimer(TNotifyEvent([main](TObject*) { main->Close(); }));
  Application().Run();
  EXPECT_FALSE(main->Visible());
  EXPECT_EQ(Backend->NowMilliseconds(), 500);
}

TEST_F(ApplicationTest, TheActiveFormFallsBackToTheMainFormWhenItIsFreed) {
  TTestForm* main = NewForm();
  main->Show();
  auto* dialog = new TTestForm(main);
  dialog->Show();
  EXPECT_EQ(Application().ActiveForm(), dialog);
  EXPECT_EQ(ActiveWindow(), &dialog->Window());
  // The dialog is owned by main, and deleting it hands both the active form and the active window
  // back to main.
  delete dialog;
  EXPECT_EQ(Application().ActiveForm(), main);
  EXPECT_EQ(ActiveWindow(), &main->Window());
}

}  // namespace
