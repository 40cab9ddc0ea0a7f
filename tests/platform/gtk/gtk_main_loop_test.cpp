// The GTK backend's loop, timers and idle work are GLib's main loop, which runs without a
// display.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/application.h"
#include "platform/gtk/gtk_backend.h"

namespace {

class GtkMainLoop : public ::testing::Test {
 protected:
  void TearDown() override { FreeApplication(); }
  TGtkBackend Backend;
};

TEST_F(GtkMainLoop, IdleWorkRunsOnceInTheOrderPosted) {
  std::vector<std::string> ran;
  Backend.PostIdle([&] {
    ran.push_back("first");
    Backend.PostIdle([&] { ran.push_back("posted by first"); });
  });
  Backend.PostIdle([&] { ran.push_back("second"); });
  Backend.ProcessMessages();
  Backend.ProcessMessages();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "posted by first"}));
}

TEST_F(GtkMainLoop, ATimerRepeatsUntilItStopsItselfFromItsCallback) {
  int calls = 0;
  uint64_t handle = 0;
  handle = Backend.StartTimer(1, [&] {
    if (++calls == 3) Backend.StopTimer(handle);
  });
  Backend.RunUntil([&] { return calls == 3; });
  // A stopped timer is gone: another one that outlives it sees no further calls.
  int later = 0;
  const uint64_t other = Backend.StartTimer(2, [&] { ++later; });
  Backend.RunUntil([&] { return later == 3; });
  Backend.StopTimer(other);
  EXPECT_EQ(calls, 3);
  Backend.StopTimer(handle);  // stopping twice is harmless
}

TEST_F(GtkMainLoop, AnErrorInATimerGoesToTheDefaultErrorReport) {
  std::vector<std::string> reported;
  Application().OnException = [&](const std::exception& E) { reported.push_back(E.what()); };
  const uint64_t handle = Backend.StartTimer(1, [] { throw std::runtime_error("tick"); });
  Backend.RunUntil([&] { return reported.size() == 2; });
  Backend.StopTimer(handle);
  EXPECT_EQ(reported, (std::vector<std::string>{"tick", "tick"}));
}

TEST_F(GtkMainLoop, WakeUpEndsAWaitWhoseConditionChangedOutsideTheLoop) {
  // Nothing else is pending: without the wake-up the loop would wait for ever.
  std::atomic<bool> done = false;
  std::thread other([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    done = true;
    Backend.WakeUp();
  });
  Backend.RunUntil([&] { return done.load(); });
  other.join();
  EXPECT_TRUE(done);
}

TEST_F(GtkMainLoop, TheClockIsMonotonicMilliseconds) {
  const double start = Backend.NowMilliseconds();
  int ticks = 0;
  const uint64_t handle = Backend.StartTimer(5, [&] { ++ticks; });
  Backend.RunUntil([&] { return ticks == 2; });
  Backend.StopTimer(handle);
  EXPECT_GE(Backend.NowMilliseconds() - start, 10.0) << "two 5 ms intervals have passed";
}

}  // namespace
