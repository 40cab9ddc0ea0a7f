/*
 * Tests the offscreen backend that platform tests run on. Windows paint into pixel buffers only
 * when ProcessMessages runs. Idle work runs in posting order, and timers run on a virtual clock
 * that AdvanceTime and RunUntil move. Clipboard text, opened URIs and live windows are kept for
 * the test to inspect. A wait that can never end goes to OnUnscripted if one is set, and otherwise
 * raises EInvalidOperation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "offscreen_fixture.h"
#include "runtime/exceptions.h"

namespace {

using OffscreenBackend = OffscreenTest;

TEST_F(OffscreenBackend, PaintsAShownWindowWhenMessagesAreProcessedAndOnlyThen) {
  TTestForm* form = NewForm(40, 30);
  // The swatch covers x 10 to 40 of the 40-pixel client, so pixel (20,10) turns red and (5,10)
  // stays 0.
  AddSwatch(*form, {10, 0, 30, 30}, Red);
  TOffscreenWindow& window = WindowOf(*form);
  Backend->ProcessMessages();
  EXPECT_EQ(window.PaintCount(), 0) << "a hidden window is not painted";
  form->Show();
  EXPECT_EQ(window.PixelAt(20, 10), 0u) << "painting waits for the message loop";
  Backend->ProcessMessages();
  EXPECT_EQ(window.PaintCount(), 1);
  EXPECT_EQ(window.PixelAt(20, 10), Red);
  EXPECT_EQ(window.PixelAt(5, 10), 0u) << "no control covers the left strip";
  Backend->ProcessMessages();
  EXPECT_EQ(window.PaintCount(), 1) << "nothing was invalidated since";
}

TEST_F(OffscreenBackend, ScaleFactorGivesTheBufferDevicePixelsAndRepaintsAll) {
  TTestForm* form = NewForm(40, 30);
  AddSwatch(*form, {0, 0, 40, 30}, Green);
  form->Show();
  TOffscreenWindow& window = WindowOf(*form);
  // At scale 2 the 40x30 client becomes an 80x60 buffer, and its last device pixel is at row-major
  // index 59 * 80 + 79 = 4799.
  window.SetScaleFactor(2);
  Backend->ProcessMessages();
  EXPECT_EQ(window.PixelWidth(), 80);
  EXPECT_EQ(window.PixelHeight(), 60);
  EXPECT_EQ(window.Pixels()[59 * 80 + 79], Green) << "the last device pixel";
  EXPECT_EQ(form->ScaleFactor(), 2);
}

TEST_F(OffscreenBackend, InvalidationIsClippedAndALongListMergesIntoItsUnion) {
  TTestForm* form = NewForm(100, 100);
  AddSwatch(*form, {0, 0, 100, 100}, Blue);
  form->Show();
  Backend->ProcessMessages();
  TOffscreenWindow& window = WindowOf(*form);
  // The first rectangle is clipped to the 100x100 client, leaving {90, 90, 10, 10}. The second
  // lies wholly outside and is dropped.
  window.Invalidate({90, 90, 50, 50});
  window.Invalidate({-10, 200, 5, 5});
  Backend->ProcessMessages();
  EXPECT_EQ(window.LastPaintedRects(), (std::vector<TRectI>{{90, 90, 10, 10}}));
  // Sixty-five one-pixel rectangles at x 0 to 64 and y 0, 2, 4, 6 and 8 are expected to be painted
  // as their single union {0, 0, 65, 9}.
  for (int i = 0; i < 65; ++i)
    window.Invalidate({i, 2 * (i % 5), 1, 1});
  Backend->ProcessMessages();
  EXPECT_EQ(window.LastPaintedRects(), (std::vector<TRectI>{{0, 0, 65, 9}}));
}

TEST_F(OffscreenBackend, IdleWorkRunsInOrderAndWorkItPostsRunsInTheSameProcessing) {
  std::vector<std::string> ran;
  Backend->PostIdle([&] {
    ran.push_back("first");
    Backend->PostIdle([&] { ran.push_back("posted by first"); });
  });
  Backend->PostIdle([&] { ran.push_back("second"); });
  EXPECT_TRUE(ran.empty());
  Backend->ProcessMessages();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "posted by first"}));
}

TEST_F(OffscreenBackend, TimersFireInTimeOrderOnTheVirtualClock) {
  std::vector<std::string> fired;
  const auto log = [&](const char* Name) {
    return [&, Name] {
      fired.push_back(Name + std::string("@") +
                      std::to_string(static_cast<int>(Backend->NowMilliseconds())));
    };
  };
  Backend->StartTimer(10, log("a"));
  Backend->StartTimer(15, log("b"));
  Backend->AdvanceTime(31);
  // a fires at 10, 20 and 30, and b at 15 and 30. At 30, a is expected before b, the order in
  // which they were started. The clock ends at the 31 asked for.
  EXPECT_EQ(fired, (std::vector<std::string>{"a@10", "b@15", "a@20", "a@30", "b@30"}));
  EXPECT_EQ(Backend->NowMilliseconds(), 31);
}

TEST_F(OffscreenBackend, ATimerMayStopItselfFromItsCallback) {
  int calls = 0;
  uint64_t handle = 0;
  handle = Backend->StartTimer(5, [&] {
    if (++calls == 2) Backend->StopTimer(handle);
  });
  Backend->AdvanceTime(100);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(Backend->ActiveTimerCount(), 0);
}

TEST_F(OffscreenBackend, RunUntilMovesTheClockToTheTimerThatEndsTheWait) {
  bool done = false;
  Backend->StartTimer(250, [&] { done = true; });
  Backend->RunUntil([&] { return done; });
  EXPECT_EQ(Backend->NowMilliseconds(), 250);
}

TEST_F(OffscreenBackend, AWaitWithoutATimerIsReportedAsNeverEnding) {
  // With no timer, the predicate can never change. Without a handler this throws; with one, it is
  // reported and RunUntil returns.
  EXPECT_THROW(Backend->RunUntil([] { return false; }), EInvalidOperation);
  std::string reported;
  Backend->OnUnscripted = [&](const std::string& What) { reported = What; };
  Backend->RunUntil([] { return false; });
  EXPECT_NE(reported.find("never happens"), std::string::npos) << reported;
}

TEST_F(OffscreenBackend, ClipboardAndShellAreKeptForTheTestToSee) {
  Backend->SetClipboardText("Grün");
  EXPECT_EQ(Backend->ClipboardText(), "Grün");
  EXPECT_TRUE(Backend->OpenUri(nullptr, "https://example.org/help"));
  EXPECT_EQ(Backend->OpenedUris(), std::vector<std::string>{"https://example.org/help"});
}

TEST_F(OffscreenBackend, WindowsAreListedWhileTheyLive) {
  TTestForm* first = NewForm();
  TTestForm* second = NewForm();
  // Calling Window() alone creates the first form's window and lists it without showing it.
  // Deleting a form removes its window from the list and clears LastShownWindow.
  first->Window();
  second->Show();
  ASSERT_EQ(Backend->Windows().size(), 2u);
  EXPECT_EQ(Backend->LastShownWindow(), &second->Window());
  delete second;
  EXPECT_EQ(Backend->Windows(), std::vector<TOffscreenWindow*>{&WindowOf(*first)});
  EXPECT_EQ(Backend->LastShownWindow(), nullptr);
}

TEST_F(OffscreenBackend, WithoutABackendPlatformAndOffscreenPlatformRaise) {
  EXPECT_EQ(&OffscreenPlatform(), Backend);
  UninstallPlatform();
  EXPECT_THROW(Platform(), EInvalidOperation);
  EXPECT_THROW(OffscreenPlatform(), EInvalidOperation);
  // A backend is reinstalled because the fixture's TearDown calls UninstallPlatform.
  Backend = &InstallOffscreenPlatform();
}

}  // namespace
