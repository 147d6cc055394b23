#include <algorithm>
#include <string>
#include <vector>

#include "AppBarTestSupport.h"
#include "platform/forms/Exceptions.h"

using namespace appbar;
using namespace appbar::forms;

namespace appbartest {
namespace {

class AutoHide : public AppBarTest {
 protected:
  // A 640 x 480 screen (taskbar at the bottom) and a bar 100 thick,
  // auto-hiding, not sliding.
  TTestAppBar* StartAutoHideBar() {
    sim::SetScreenSize(640, 480);
    TTestAppBar* bar = StartBar();
    bar->Docking().SetWidth(100);
    bar->Docking().SetHeight(100);
    bar->Sliding().Enabled = false;
    bar->SetAutoHide(true);
    return bar;
  }

  // Whether `upper` lies above `lower` in the z-order.
  static bool Above(HWND upper, HWND lower) {
    const std::vector<HWND> z = sim::TopLevelWindows();
    return std::find(z.begin(), z.end(), upper) < std::find(z.begin(), z.end(), lower);
  }

  // The cursor of the message being handled at a point, as the next message
  // taken from the queue records it.
  void CursorOfLastMessageAt(int x, int y) {
    sim::MouseMove(x, y);
    PostMessage(app->Handle(), WM_NULL, 0, 0);
    sim::RunUntilIdle();
  }
};

TEST_F(AutoHide, ShownAndHiddenRectanglesAtEachEdge) {
  // Two border widths (SM_CXBORDER 1) stay on the screen.
  const struct {
    TAppBarPlacement edge;
    RECT shown;
    RECT hidden;
  } cases[] = {
      {TAppBarPlacement::bpLeft, {0, 0, 100, 480}, {-98, 0, 2, 480}},
      {TAppBarPlacement::bpTop, {0, 0, 640, 100}, {0, -98, 640, 2}},
      {TAppBarPlacement::bpRight, {540, 0, 640, 480}, {638, 0, 738, 480}},
      {TAppBarPlacement::bpBottom, {0, 380, 640, 480}, {0, 478, 640, 578}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "edge " << int(c.edge));
    TTestAppBar* bar = StartAutoHideBar();
    const HWND hwnd = form->Handle();
    bar->SetPlacement(c.edge);
    EXPECT_TRUE(bar->IsAutoHideActive());
    EXPECT_FALSE(bar->Shown());
    EXPECT_EQ(WindowRect(hwnd), c.hidden) << "a new bar docks straight into hiding";
    bar->ShowBarUnlessVetoed(true);
    EXPECT_TRUE(bar->Shown());
    EXPECT_EQ(WindowRect(hwnd), c.shown);
    bar->ShowBarUnlessVetoed(false);
    EXPECT_FALSE(bar->Shown());
    EXPECT_EQ(WindowRect(hwnd), c.hidden);

    RECT moved{7, 8, 57, 28};
    EXPECT_TRUE(bar->CalcAutoHideRect(true, moved));
    EXPECT_EQ(moved.right - moved.left, 50) << "the size is kept";
    EXPECT_EQ(moved.bottom - moved.top, 20);
    delete form;
  }
}

TEST_F(AutoHide, KeepingOffTheTaskbarLeavesTheStripAtTheWorkAreasEdge) {
  // A 30-pixel taskbar on the bar's edge: the bar docks within the work area
  // and, hidden, leaves its two pixels just inside it, where the mouse finds
  // them, on every edge.
  const struct {
    TAppBarPlacement edge;
    UINT taskbar;
    RECT shown;
    RECT hidden;
    POINT onStrip;
  } cases[] = {
      {TAppBarPlacement::bpLeft, ABE_LEFT, {30, 0, 130, 480}, {-68, 0, 32, 480}, {31, 200}},
      {TAppBarPlacement::bpTop, ABE_TOP, {0, 30, 640, 130}, {0, -68, 640, 32}, {300, 31}},
      {TAppBarPlacement::bpRight, ABE_RIGHT, {510, 0, 610, 480}, {608, 0, 708, 480}, {609, 200}},
      {TAppBarPlacement::bpBottom, ABE_BOTTOM, {0, 350, 640, 450}, {0, 448, 640, 548}, {300, 449}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "edge " << int(c.edge));
    TTestAppBar* bar = StartAutoHideBar();
    const HWND hwnd = form->Handle();
    sim::SetTaskbar(c.taskbar, 30);
    bar->DontSlideOnTaskBarWhenAutoHide = true;
    bar->SetPlacement(c.edge);
    EXPECT_EQ(WindowRect(hwnd), c.hidden);
    EXPECT_TRUE(Above(sim::TaskbarWindow(), hwnd)) << "hidden, its body lies under the taskbar, which shows whole";
    sim::MouseMove(c.onStrip.x, c.onStrip.y);
    EXPECT_TRUE(bar->Shown()) << "the strip is not under the taskbar";
    EXPECT_EQ(WindowRect(hwnd), c.shown);
    EXPECT_TRUE(Above(hwnd, sim::TaskbarWindow())) << "out, it is on top again";
    delete form;
  }
}

TEST_F(AutoHide, HidingAndUnhidingAskOnlyOnAChange) {
  TTestAppBar* bar = StartAutoHideBar();
  const HWND hwnd = form->Handle();
  bar->SetPlacement(TAppBarPlacement::bpLeft);
  const RECT hidden{-98, 0, 2, 480};
  const RECT shown{0, 0, 100, 480};
  std::vector<std::string> asked;
  bool allow = false;
  bar->OnHiding = TAppBarHidingEvent([&](TObject* sender, bool& allowOperation) {
    EXPECT_EQ(sender, bar);
    EXPECT_TRUE(allowOperation);
    asked.push_back("hiding");
    allowOperation = allow;
  });
  bar->OnUnhiding = TAppBarHidingEvent([&](TObject*, bool& allowOperation) {
    EXPECT_TRUE(allowOperation);
    asked.push_back("unhiding");
    allowOperation = allow;
  });

  bar->ShowBarUnlessVetoed(true);  // vetoed
  EXPECT_EQ(asked, std::vector<std::string>{"unhiding"});
  EXPECT_FALSE(bar->Shown());
  EXPECT_EQ(WindowRect(hwnd), hidden);

  ClearMoves();
  bar->ShowBarUnlessVetoed(false);  // already hidden where it belongs: nobody is asked, nothing moves
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_TRUE(Moves().empty());
  SetWindowPos(hwnd, nullptr, -90, 10, 100, 480, SWP_NOZORDER | SWP_NOACTIVATE);
  ClearMoves();
  bar->ShowBarUnlessVetoed(false);  // hidden but moved away: nobody is asked, the bar is put in place again
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_EQ(Moves().size(), 1u);
  EXPECT_EQ(WindowRect(hwnd), hidden);

  allow = true;
  bar->ShowBarUnlessVetoed(true);
  EXPECT_TRUE(bar->Shown());
  EXPECT_EQ(WindowRect(hwnd), shown);
  allow = false;
  bar->ShowBarUnlessVetoed(false);  // vetoed
  EXPECT_EQ(asked, (std::vector<std::string>{"unhiding", "unhiding", "hiding"}));
  EXPECT_TRUE(bar->Shown());
  EXPECT_EQ(WindowRect(hwnd), shown);

  // ShowBar asks nobody.
  bar->ShowBar(false);
  EXPECT_FALSE(bar->Shown());
  EXPECT_EQ(WindowRect(hwnd), hidden);
  bar->ShowBar(true);
  EXPECT_EQ(WindowRect(hwnd), shown);
  EXPECT_EQ(asked.size(), 3u);
}

TEST_F(AutoHide, WithoutActiveAutoHideShowingOnlyMarksTheBarShown) {
  const struct {
    const char* name;
    bool autoHide;
    TAppBarPlacement placement;
    bool unregister;
  } cases[] = {
      {"floating", true, TAppBarPlacement::bpFloat, false},
      {"docked without auto-hide", false, TAppBarPlacement::bpLeft, false},
      {"unregistered", true, TAppBarPlacement::bpLeft, true},
  };
  for (const auto& c : cases) {
    for (bool events : {true, false}) {
      SCOPED_TRACE(::testing::Message() << c.name << (events ? ", ShowBarUnlessVetoed" : ", ShowBar"));
      sim::SetScreenSize(640, 480);
      TTestAppBar* bar = StartBar();
      bar->SetAutoHide(c.autoHide);
      if (c.unregister) bar->Shell().UnregisterAppBar();
      bar->SetPlacement(c.placement);
      EXPECT_FALSE(bar->IsAutoHideActive());
      int asked = 0;
      bar->OnHiding = TAppBarHidingEvent([&](TObject*, bool&) { ++asked; });
      bar->OnUnhiding = TAppBarHidingEvent([&](TObject*, bool&) { ++asked; });
      bar->Shown() = false;
      ClearMoves();
      if (events)
        bar->ShowBarUnlessVetoed(false);
      else
        bar->ShowBar(false);
      EXPECT_TRUE(bar->Shown());
      EXPECT_TRUE(Moves().empty());
      EXPECT_EQ(asked, 0);
      RECT untouched{1, 2, 3, 4};
      EXPECT_FALSE(bar->CalcAutoHideRect(false, untouched));
      EXPECT_EQ(untouched, (RECT{1, 2, 3, 4}));
      delete form;
    }
  }
}

TEST_F(AutoHide, AnEdgeTheShellRefusedIsClaimedAgainOnceItIsFree) {
  // Another window holds the top edge's slot, then lets it go without the
  // shell telling the bars (as a shell too busy to answer leaves a claim
  // refused): the bar docks as an ordinary one, then hides at the next tick.
  HWND holder = CreateWindowEx(0, "STATIC", "holder", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  APPBARDATA slot{};
  slot.cbSize = sizeof slot;
  slot.hWnd = holder;
  slot.uEdge = ABE_TOP;
  slot.lParam = TRUE;
  ASSERT_TRUE(SHAppBarMessage(ABM_SETAUTOHIDEBAR, &slot));
  TTestAppBar* bar = StartAutoHideBar();
  int refusals = 0;
  bar->OnUnableToAutoHide = TNotifyEvent([&](TObject*) { ++refusals; });
  bar->SetPlacement(TAppBarPlacement::bpTop);
  EXPECT_EQ(refusals, 1);
  EXPECT_EQ(WindowRect(form->Handle()), (RECT{0, 0, 640, 100})) << "docked as an ordinary bar";
  slot.lParam = FALSE;
  ASSERT_TRUE(SHAppBarMessage(ABM_SETAUTOHIDEBAR, &slot));
  sim::Wait(1100);
  EXPECT_EQ(sim::AutoHideBar(ABE_TOP), form->Handle());
  EXPECT_FALSE(Reservation(form->Handle()).has_value()) << "an auto-hide bar reserves nothing";
  EXPECT_EQ(refusals, 1) << "a claim asked again is no new refusal";
  DestroyWindow(holder);
}

TEST_F(AutoHide, TimerRunsWhileAutoHideIsOn) {
  TTestAppBar* bar = StartBar();
  const HWND utility = bar->UtilityWnd();
  auto ticks = [&] {
    size_t count = 0;
    for (const auto& [target, message] : Delivered(WM_TIMER)) count += target == utility;
    return count;
  };

  bar->SetAutoHide(true);
  sim::Wait(3000);
  EXPECT_EQ(ticks(), 3u) << "one tick a second";

  // The same value again changes nothing: the period is not restarted.
  sim::Wait(500);
  ClearCalls();
  bar->SetAutoHide(true);
  EXPECT_TRUE(Calls().empty());
  ClearDelivered();
  sim::Wait(500);
  EXPECT_EQ(ticks(), 1u);

  bar->SetAutoHide(false);
  ClearDelivered();
  sim::Wait(3000);
  EXPECT_EQ(ticks(), 0u);
}

TEST_F(AutoHide, IdleTicksMoveAndRedrawNothing) {
  // Hidden with the mouse away, and shown with the mouse on it: each tick finds
  // the bar where it belongs.
  for (bool shown : {false, true}) {
    SCOPED_TRACE(shown ? "shown" : "hidden");
    TTestAppBar* bar = StartAutoHideBar();
    bar->SetPlacement(TAppBarPlacement::bpLeft);
    // Another window is active, so each tick asks the bar to hide.
    const HWND other =
        CreateWindowEx(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 300, 300, 50, 50, nullptr, nullptr, nullptr, nullptr);
    SetActiveWindow(other);
    ASSERT_NE(GetActiveWindow(), form->Handle());
    if (shown) {
      sim::MouseMove(50, 200);
      bar->ShowBarUnlessVetoed(true);
    } else {
      sim::MouseMove(400, 200);
    }
    sim::Wait(2000);
    ClearMoves();
    ClearDelivered();
    sim::Wait(5000);
    EXPECT_EQ(bar->Shown(), shown);
    EXPECT_TRUE(Moves().empty());
    for (UINT message : {WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_NCPAINT, WM_PAINT})
      EXPECT_TRUE(Delivered(message).empty()) << "message " << message;
    DestroyWindow(other);
    delete form;
  }
}

TEST_F(AutoHide, NoTimerLeftFailsAfterAutoHideIsInForce) {
  TTestAppBar* bar = StartBar();
  bar->SetPlacement(TAppBarPlacement::bpTop);
  sim::SetTimerLimit(0);
  try {
    bar->SetAutoHide(true);
    ADD_FAILURE() << "no failure";
  } catch (const EOutOfResources& failure) {
    EXPECT_STREQ(failure.what(), "Not enough timers available");
  }
  EXPECT_TRUE(bar->AutoHide());
  EXPECT_TRUE(bar->IsAutoHideActive());
  EXPECT_EQ(sim::AutoHideBar(ABE_TOP), form->Handle()) << "the placement was applied first";
  sim::SetTimerLimit(10000);
}

TEST_F(AutoHide, CursorIsNearWithinTwiceTheDoubleClickZone) {
  // The floating bar at (100, 100)-(300, 250), widened by 2 x 4 on each side:
  // left and top edges inside, right and bottom edges outside.
  TTestAppBar* bar = StartBar();
  const struct {
    int x, y;
    bool near;
  } cases[] = {
      {92, 150, true}, {91, 150, false}, {307, 150, true}, {308, 150, false},
      {150, 92, true}, {150, 91, false}, {150, 257, true}, {150, 258, false},
  };
  for (const auto& c : cases) {
    CursorOfLastMessageAt(c.x, c.y);
    EXPECT_EQ(bar->IsCursorNearBar(), c.near) << c.x << ", " << c.y;
  }
}

}  // namespace
}  // namespace appbartest
