// Auto-hide bars: one per edge, first come first served, and no reserved space.
#include "ShellTestSupport.h"

namespace simtest {
namespace {

using ShellAutoHide = ShellTest;

TEST_F(ShellAutoHide, OneBarPerEdgeAndOnlyTheHolderLetsGo) {
  HWND a = NewBar("A");
  HWND b = Create("B");  // auto-hide bars need no ABM_NEW

  // ABM_SETAUTOHIDEBAR claims an edge when lParam is TRUE and lets it go when FALSE, answering 1
  // on success and 0 when refused; ABM_GETAUTOHIDEBAR answers the holder's handle as a number, or
  // 0 when the edge is free.
  EXPECT_EQ(Send(ABM_SETAUTOHIDEBAR, a, ABE_TOP, TRUE), 1u);
  EXPECT_EQ(Send(ABM_GETAUTOHIDEBAR, nullptr, ABE_TOP), reinterpret_cast<UINT_PTR>(a));
  EXPECT_EQ(Send(ABM_SETAUTOHIDEBAR, b, ABE_TOP, TRUE), 0u) << "the edge is taken";
  EXPECT_EQ(Send(ABM_SETAUTOHIDEBAR, b, ABE_TOP, FALSE), 0u) << "only the holder can let go";
  EXPECT_EQ(Send(ABM_GETAUTOHIDEBAR, nullptr, ABE_TOP), reinterpret_cast<UINT_PTR>(a));
  EXPECT_EQ(Send(ABM_SETAUTOHIDEBAR, a, ABE_TOP, TRUE), 1u) << "the holder may claim again";

  EXPECT_EQ(Send(ABM_SETAUTOHIDEBAR, b, ABE_LEFT, TRUE), 1u);
  EXPECT_EQ(Send(ABM_SETAUTOHIDEBAR, a, ABE_RIGHT, TRUE), 1u) << "one window may hold several edges";
  EXPECT_EQ(sim::AutoHideBar(ABE_LEFT), b);
  EXPECT_EQ(sim::AutoHideBar(ABE_RIGHT), a);
  EXPECT_EQ(sim::AutoHideBar(ABE_BOTTOM), nullptr);
  // The edges run from ABE_LEFT (0) to ABE_BOTTOM (3), so 4 names none; both the claim and the
  // query answer 0 for it.
  EXPECT_EQ(Send(ABM_SETAUTOHIDEBAR, a, 4, TRUE), 0u) << "no such edge";
  EXPECT_EQ(Send(ABM_GETAUTOHIDEBAR, nullptr, 4), 0u);

  EXPECT_EQ(Send(ABM_SETAUTOHIDEBAR, a, ABE_TOP, FALSE), 1u);
  EXPECT_EQ(Send(ABM_GETAUTOHIDEBAR, nullptr, ABE_TOP), 0u);
  EXPECT_EQ(Send(ABM_SETAUTOHIDEBAR, b, ABE_TOP, TRUE), 1u) << "a free edge can be claimed";

  // At this point a holds only the right edge, since it let go of the top at 389, while b holds
  // the top and the left.
  EXPECT_EQ(Send(ABM_REMOVE, a), 1u);
  EXPECT_EQ(sim::AutoHideBar(ABE_RIGHT), nullptr) << "removal lets go of every edge";
  // b never sent ABM_NEW, so only its destruction can free its two edges.
  DestroyWindow(b);
  EXPECT_EQ(sim::AutoHideBar(ABE_TOP), nullptr) << "so does destruction, registered or not";
  EXPECT_EQ(sim::AutoHideBar(ABE_LEFT), nullptr);
}

TEST_F(ShellAutoHide, AnAutoHideBarReservesNothing) {
  HWND a = NewBar("A"), b = NewBar("B");
  Dock(a, ABE_TOP, 40);
  sim::RunUntilIdle();
  ClearLog();

  ASSERT_EQ(Send(ABM_SETAUTOHIDEBAR, a, ABE_TOP, TRUE), 1u);
  // Before the claim the work area was {0, 40, 1024, 738}: the 40-pixel top strip plus the
  // 30-pixel taskbar at the bottom of 768. Claiming auto-hide gives back the 40, so the top
  // returns to 0.
  EXPECT_EQ(Box(WorkArea()), Box(RECT{0, 0, 1024, 738})) << "its strip is given up at once";
  APPBARDATA query = Data(b, ABE_TOP, {0, 0, 1024, 768});
  Send(ABM_QUERYPOS, query);
  // b asks for the top edge of the full screen and gets a rectangle that starts at 0, not 40, over
  // a's strip.
  EXPECT_EQ(Box(query.rc), Box(RECT{0, 0, 1024, 738})) << "other bars may sit under it";
  sim::RunUntilIdle();
  // Only b hears of the changed work area; a, whose call changed it, is not notified.
  EXPECT_EQ(Notifications(), std::vector<std::string>{"B ABN_POSCHANGED 0"});

  ASSERT_EQ(Send(ABM_SETAUTOHIDEBAR, a, ABE_TOP, FALSE), 1u);
  EXPECT_EQ(Box(WorkArea()), Box(RECT{0, 40, 1024, 738})) << "the strip it still holds counts again";
}

TEST_F(ShellAutoHide, TheAutoHiddenTaskbarHoldsItsOwnEdge) {
  HWND a = NewBar("A");
  HWND taskbar = sim::TaskbarWindow();
  ClearLog();
  sim::SetTaskbarAutoHide(true);

  EXPECT_EQ(sim::AutoHideBar(ABE_BOTTOM), taskbar);
  EXPECT_EQ(Send(ABM_SETAUTOHIDEBAR, a, ABE_BOTTOM, TRUE), 0u);
  EXPECT_EQ(Box(WorkArea()), Box(RECT{0, 0, 1024, 768}));
  // The taskbar keeps its 30-pixel height but slides down to start at 768 - 2 = 766, so only two
  // rows stay on screen.
  EXPECT_EQ(Box(WindowRectOf(taskbar)), Box(RECT{0, 766, 1024, 796})) << "hidden but for a 2-pixel sliver";
  EXPECT_EQ(Send(ABM_GETSTATE, nullptr), static_cast<UINT_PTR>(ABS_AUTOHIDE | ABS_ALWAYSONTOP));
  sim::RunUntilIdle();
  // a hears first that the taskbar's state changed, then that the work area moved.
  EXPECT_EQ(Notifications(), (std::vector<std::string>{"A ABN_STATECHANGE 0", "A ABN_POSCHANGED 0"}));

  // A bar that took the edge while the taskbar was not auto-hidden keeps it
  // until it lets go; then the taskbar has it back.
  sim::SetTaskbarAutoHide(false);
  EXPECT_EQ(sim::AutoHideBar(ABE_BOTTOM), nullptr);
  // With auto-hide off, the bottom edge has no holder and the taskbar's 30 pixels are reserved
  // again (768 - 30 = 738).
  EXPECT_EQ(Box(WorkArea()), Box(RECT{0, 0, 1024, 738}));
  ASSERT_EQ(Send(ABM_SETAUTOHIDEBAR, a, ABE_BOTTOM, TRUE), 1u);
  sim::SetTaskbarAutoHide(true);
  EXPECT_EQ(sim::AutoHideBar(ABE_BOTTOM), a);
  ASSERT_EQ(Send(ABM_SETAUTOHIDEBAR, a, ABE_BOTTOM, FALSE), 1u);
  EXPECT_EQ(sim::AutoHideBar(ABE_BOTTOM), taskbar);
}

}  // namespace
}  // namespace simtest
