/*
 * Tests TTimer against simulated time. sim::Wait advances the clock, and a timer fires once per
 * full interval only while it is enabled, has a non-zero interval and has a handler. Setting a
 * property to its current value leaves the running period alone, while a real change restarts it.
 * The tests also cover platform refusal through sim::SetTimerLimit, exceptions from handlers shown
 * as message boxes, and a stored layout timer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/FormsTestSupport.h"

using namespace appbar::forms;

namespace formstest {
namespace {

// CountingTimer gives the application object ownership of each timer. Its handler only increments
// ticks, so tick counts can be checked exactly.
class Timers : public FormsTest {
 protected:
  // A timer that counts its ticks, made in code: enabled, every 1000 ms.
  TTimer& CountingTimer() {
    auto* timer = new TTimer(app.get());
    timer->SetOnTimer(TNotifyEvent([this](TObject*) { ++ticks; }));
    return *timer;
  }

  int ticks = 0;
};

TEST_F(Timers, FireEveryIntervalWhileEnabledWithAHandler) {
  TTimer& timer = CountingTimer();
  EXPECT_TRUE(timer.Enabled());
  EXPECT_EQ(timer.Interval(), 1000u);
  // 3500 ms holds three full 1000 ms periods, at 1000, 2000 and 3000, so three ticks.
  sim::Wait(3500);
  EXPECT_EQ(ticks, 3);
  timer.SetEnabled(false);
  sim::Wait(2000);
  EXPECT_EQ(ticks, 3);
  timer.SetEnabled(true);
  // An interval of 0 keeps an enabled timer silent.
  timer.SetInterval(0);
  sim::Wait(2000);
  EXPECT_EQ(ticks, 3);
  timer.SetInterval(250);
  timer.SetOnTimer(nullptr);
  sim::Wait(2000);
  EXPECT_EQ(ticks, 3) << "without a handler nothing runs";
}

TEST_F(Timers, AreSetAgainOnlyWhenAValueChanges) {
  TTimer& timer = CountingTimer();
  // Enabled and Interval are set to the values they already have at 600 ms. The next tick
  // therefore comes 400 ms later, at 1000.
  sim::Wait(600);
  timer.SetEnabled(true);
  timer.SetInterval(1000);
  timer.SetOnTimer(TNotifyEvent([this](TObject*) { ticks += 10; }));  // takes over the running period
  sim::Wait(400);
  EXPECT_EQ(ticks, 10) << "the period ran on from the start";

  // Setting the interval 500 ms from 1000 restarts the count, so the tick lands exactly 500 ms
  // later: not at 499, but at 500.
  timer.SetInterval(500);  // a change: the period starts again
  sim::Wait(499);
  EXPECT_EQ(ticks, 10);
  sim::Wait(1);
  EXPECT_EQ(ticks, 20);
}

TEST_F(Timers, ARefusedTimerRaisesAndStaysDisabledUntilOneIsFree) {
  TTimer& timer = CountingTimer();
  timer.SetEnabled(false);
  // A limit of 0 makes the platform refuse any new timer.
  sim::SetTimerLimit(0);
  try {
    timer.SetEnabled(true);
    FAIL() << "enabling succeeded without a timer";
  } catch (const EOutOfResources& error) {
    EXPECT_EQ(error.Message(), "Not enough timers available");
  }
  // After a refusal the timer reads as disabled. Each later enable asks the platform again.
  EXPECT_FALSE(timer.Enabled());
  EXPECT_THROW(timer.SetEnabled(true), EOutOfResources) << "a second try asks the platform again";

  sim::SetTimerLimit(10);
  timer.SetEnabled(true);
  sim::Wait(1000);
  EXPECT_EQ(ticks, 1);
}

TEST_F(Timers, AFailureInOnTimerReachesTheApplicationAndTheTimerGoesOn) {
  TTimer& timer = CountingTimer();
  timer.SetOnTimer(TNotifyEvent([this](TObject*) {
    ++ticks;
    throw Exception("tick failed");
  }));
  sim::Wait(2000);
  EXPECT_EQ(ticks, 2);
  // Each failing tick shows one message box with the exception's message, and the timer keeps
  // firing.
  EXPECT_EQ(MessageBoxes(), (std::vector<std::string>{"tick failed", "tick failed"}));
}

TEST_F(Timers, ALayoutTimerStartsAsStoredAndRunsItsHandler) {
  TDemoForm& form = ShowDemoForm();
  form.Journal.clear();
  sim::Wait(1500);
  EXPECT_TRUE(form.Journal.empty()) << "stored disabled";
  form.Timer1->SetEnabled(true);
  sim::Wait(1000);
  EXPECT_EQ(form.Journal, std::vector<std::string>{"Timer1Timer Timer1"});
  // Deleting the timer stops its period. The journal stays at one entry.
  delete form.Timer1;
  sim::Wait(2000);
  EXPECT_EQ(form.Journal.size(), 1u) << "a freed timer's period ends with it";
}

}  // namespace
}  // namespace formstest
