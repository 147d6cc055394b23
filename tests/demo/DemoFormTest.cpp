// The demo's form at work on the simulated desktop: the delayed unhide and its
// timer, a refused timer, the placement restored before the form shows, and
// undocking a bar that already floats.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "demo/Main.h"
#include "RectComparison.h"
#include "platform/sim/drivers/Driver.h"

using namespace appbar;
using namespace appbar::forms;

namespace {

class DemoFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sim::ResetDesktop();
    sim::UseRegistryFile("");
    Start();
  }
  void TearDown() override {
    app.reset();
    sim::SetMessageSpy(nullptr);
    sim::ResetDesktop();
  }

  // The program's start without its blocking loop: the form is created, shown
  // as the loop shows it, and its first messages run.
  void Start() {
    app = std::make_unique<TApplication>();
    Application->Initialize();
    Application->CreateForm(Form1);
    Form1->Show();
    sim::RunUntilIdle();
  }
  // The program's end: destroying the form saves the settings.
  void Restart() {
    app.reset();
    Start();
  }

  RECT FormRect() const {
    RECT r{};
    GetWindowRect(Form1->Handle(), &r);
    return r;
  }

  // Docked left with auto-hide, then hidden after losing the activation.
  void HideOnLeftEdge() {
    Form1->AutoHideCheck->SetChecked(true);
    Form1->DocktoLeft1->Click();
    sim::Click(600, 400);
    sim::Wait(1000);
    ASSERT_EQ(FormRect(), (RECT{-30, 0, 2, 768}));
  }

  std::unique_ptr<TApplication> app;
};

TEST_F(DemoFormTest, UnhideWaitsOneSecondFromTheFirstTouch) {
  HideOnLeftEdge();
  sim::MouseMove(1, 300);
  EXPECT_TRUE(Form1->Timer1->Enabled());
  sim::Wait(600);
  // Further touches do not restart the second.
  sim::MouseMove(1, 320);
  sim::Wait(399);
  EXPECT_EQ(FormRect(), (RECT{-30, 0, 2, 768}));
  sim::Wait(1);
  EXPECT_EQ(FormRect(), (RECT{0, 0, 32, 768}));
  EXPECT_FALSE(Form1->Timer1->Enabled());
}

TEST_F(DemoFormTest, TouchAndLeaveKeepsTheBarHiddenAndTheTimerEndsDisabled) {
  HideOnLeftEdge();
  sim::MouseMove(1, 300);
  sim::MouseMove(500, 300);
  sim::Wait(1000);
  EXPECT_EQ(FormRect(), (RECT{-30, 0, 2, 768}));
  EXPECT_FALSE(Form1->Timer1->Enabled());
  // The next touch starts a new cycle.
  sim::MouseMove(1, 300);
  EXPECT_TRUE(Form1->Timer1->Enabled());
}

TEST_F(DemoFormTest, ARefusedTimerIsReportedAndTheBarStaysHidden) {
  HideOnLeftEdge();
  sim::SetTimerLimit(0);
  sim::MouseMove(1, 300);
  sim::Wait(2000);
  ASSERT_FALSE(sim::MessageBoxes().empty());
  EXPECT_EQ(sim::MessageBoxes().back(), "Not enough timers available");
  EXPECT_EQ(FormRect(), (RECT{-30, 0, 2, 768}));
  EXPECT_FALSE(Form1->Timer1->Enabled());
  // With a timer free again, the next touch works.
  sim::SetTimerLimit(1000);
  sim::MouseMove(1, 310);
  sim::Wait(1000);
  EXPECT_EQ(FormRect(), (RECT{0, 0, 32, 768}));
}

TEST_F(DemoFormTest, AStoredPlacementIsInForceBeforeTheFormShows) {
  Form1->DocktoTop1->Click();
  sim::RunUntilIdle();
  std::optional<RECT> firstShown;
  sim::SetMessageSpy([&](HWND hwnd, UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_SHOWWINDOW && wParam != 0 && !firstShown && Form1 != nullptr && Form1->HandleAllocated() &&
        hwnd == Form1->Handle()) {
      RECT r{};
      GetWindowRect(hwnd, &r);
      firstShown = r;
    }
  });
  Restart();
  ASSERT_TRUE(firstShown.has_value());
  EXPECT_EQ(*firstShown, (RECT{0, 0, 1024, 32}));
  EXPECT_EQ(Form1->AppBar1->GetPlacement(), TAppBarPlacement::bpTop);
}

TEST_F(DemoFormTest, UndockWhileFloatingReappliesTheFloatingPlacement) {
  int docking = 0;
  int docked = 0;
  Form1->AppBar1->OnDocking = TAppBarDockingEvent([&](TObject*, TAppBarPlacement&) { ++docking; });
  Form1->AppBar1->OnDocked = TAppBarDockedEvent([&](TObject*, TAppBarPlacement) { ++docked; });
  const RECT before = FormRect();
  Form1->Undock1->Click();
  sim::RunUntilIdle();
  EXPECT_EQ(docking, 0);
  EXPECT_EQ(docked, 1);
  EXPECT_EQ(FormRect(), before);
}

}  // namespace
