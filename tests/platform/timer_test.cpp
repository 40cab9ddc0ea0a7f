/*
 * Tests TTimer against the offscreen backend's virtual clock. TTicks records the time of each
 * tick. The cases cover enabling and disabling, a new interval, interval zero, destruction, a
 * timer that frees itself and a handler that throws.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "offscreen_fixture.h"
#include "platform/timer.h"

namespace {

using Timer = OffscreenTest;

// A timer of the application that records the virtual time of every tick.
struct TTicks {
  explicit TTicks(TOffscreenBackend& Backend) : Clock(new TTimer(&Application())) {
    Clock->SetOnTimer(TNotifyEvent(
        [this, &Backend](TObject*) { At.push_back(static_cast<int>(Backend.NowMilliseconds())); }));
  }
  TTimer* Clock;
  std::vector<int> At;
};

TEST_F(Timer, TicksEveryIntervalWhileEnabled) {
  TTicks ticks(*Backend);
  ticks.Clock->SetInterval(100);
  Backend->AdvanceTime(350);
  ticks.Clock->SetEnabled(false);
  Backend->AdvanceTime(500);
  ticks.Clock->SetEnabled(true);
  Backend->AdvanceTime(100);
  // The timer ticks at 100, 200 and 300, then is disabled at 350. Re-enabling it at 850 starts a
  // fresh interval, so the next tick is at 950.
  EXPECT_EQ(ticks.At, (std::vector<int>{100, 200, 300, 950}));
}

TEST_F(Timer, ANewIntervalStartsCountingAfresh) {
  TTicks ticks(*Backend);
  ticks.Clock->SetInterval(100);
  Backend->AdvanceTime(150);
  ticks.Clock->SetInterval(40);
  Backend->AdvanceTime(100);
  // Setting 40 at 150 restarts the count from 150, giving ticks at 190 and 230.
  EXPECT_EQ(ticks.At, (std::vector<int>{100, 190, 230}));
}

TEST_F(Timer, IntervalZeroAndDestructionStopIt) {
  TTicks ticks(*Backend);
  ticks.Clock->SetInterval(0);
  EXPECT_EQ(Backend->ActiveTimerCount(), 0);
  ticks.Clock->SetInterval(10);
  EXPECT_EQ(Backend->ActiveTimerCount(), 1);
  delete ticks.Clock;
  EXPECT_EQ(Backend->ActiveTimerCount(), 0);
  Backend->AdvanceTime(100);
  EXPECT_TRUE(ticks.At.empty());
}

TEST_F(Timer, ATimerCanFreeItselfFromItsHandler) {
  auto* timer = new TTimer(&Application());
  timer->SetInterval(10);
  int ticks = 0;
  timer->SetOnTimer(TNotifyEvent([&](TObject* Sender) {
    ++ticks;
    // The timer deletes itself inside its own handler, so no further ticks follow and the
    // application is left owning no components.
    delete Sender;
  }));
  Backend->AdvanceTime(100);
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(Application().ComponentCount(), 0);
}

TEST_F(Timer, AnErrorInTheHandlerGoesToTheDefaultErrorReport) {
  auto* timer = new TTimer(&Application());
  timer->SetInterval(10);
  timer->SetOnTimer(TNotifyEvent([](TObject*) { throw std::runtime_error("tick failed"); }));
  std::vector<std::string> reported;
  Application().OnException = [&](const std::exception& E) { reported.push_back(E.what()); };
  // Over 25 ms an interval of 10 fires at 10 and 20. Both exceptions reach OnException, and the
  // timer keeps running.
  Backend->AdvanceTime(25);
  EXPECT_EQ(reported, (std::vector<std::string>{"tick failed", "tick failed"}));
}

}  // namespace
