#include "WindowTestSupport.h"

namespace simtest {
namespace {

using Activation = WindowTest;

TEST_F(Activation, SwitchingWindowsFollowsWindowsOrder) {
  HWND a = Create("A"), b = Create("B");
  SetActiveWindow(a);
  ASSERT_EQ(GetFocus(), a);
  ClearLog();
  EXPECT_EQ(SetActiveWindow(b), a);
  EXPECT_EQ(Trace({WM_NCACTIVATE, WM_ACTIVATE, WM_KILLFOCUS, WM_SETFOCUS, WM_ACTIVATEAPP}),
            (std::vector<std::string>{"A WM_NCACTIVATE", "A WM_ACTIVATE", "B WM_NCACTIVATE", "B WM_ACTIVATE",
                                      "A WM_KILLFOCUS", "B WM_SETFOCUS"}));
  const Delivered& deactivate = Log()[1];
  EXPECT_EQ(LOWORD(deactivate.wParam), WA_INACTIVE);
  EXPECT_EQ(reinterpret_cast<HWND>(deactivate.lParam), b);
  EXPECT_EQ(GetActiveWindow(), b);
  EXPECT_EQ(GetForegroundWindow(), b);
  EXPECT_EQ(GetFocus(), b);
  EXPECT_EQ(sim::TopLevelWindows().front(), b) << "the active window comes to the top";
}

TEST_F(Activation, FocusOnAChildMovesToThatChildOnly) {
  HWND a = Create("A"), b = Create("B");
  HWND box = Create("Box", WS_CHILD | WS_VISIBLE, {0, 0, 10, 10}, 0, a);
  SetFocus(box);
  EXPECT_EQ(GetActiveWindow(), a);
  EXPECT_EQ(GetFocus(), box);
  ClearLog();
  SetActiveWindow(b);
  EXPECT_EQ(Trace({WM_KILLFOCUS, WM_SETFOCUS}), (std::vector<std::string>{"Box WM_KILLFOCUS", "B WM_SETFOCUS"}))
      << "the child that had the focus loses it, not its window";
}

TEST_F(Activation, DeactivatingToNothing) {
  HWND a = Create("A");
  SetActiveWindow(a);
  ClearLog();
  SetActiveWindow(nullptr);
  EXPECT_EQ(Trace({WM_NCACTIVATE, WM_ACTIVATE, WM_ACTIVATEAPP, WM_KILLFOCUS}),
            (std::vector<std::string>{"A WM_NCACTIVATE", "A WM_ACTIVATE", "A WM_ACTIVATEAPP", "A WM_KILLFOCUS"}));
  EXPECT_EQ(GetActiveWindow(), nullptr);
  EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(Activation, ClosingTheActiveWindowActivatesTheNext) {
  HWND a = Create("A"), b = Create("B");
  HWND hidden = Create("Hidden", WS_OVERLAPPEDWINDOW);
  SetActiveWindow(a);
  SetActiveWindow(b);
  DestroyWindow(b);
  EXPECT_EQ(GetActiveWindow(), a);
  EXPECT_EQ(GetFocus(), a);
  ShowWindow(a, SW_HIDE);
  EXPECT_EQ(GetActiveWindow(), nullptr) << "hidden windows are not activated";
  EXPECT_TRUE(IsWindow(hidden));
}

TEST_F(Activation, CaptureChangesAreAnnounced) {
  HWND a = Create("A"), b = Create("B");
  ClearLog();
  EXPECT_EQ(SetCapture(a), nullptr);
  EXPECT_EQ(SetCapture(b), a);
  EXPECT_EQ(GetCapture(), b);
  ReleaseCapture();
  EXPECT_EQ(GetCapture(), nullptr);
  ASSERT_EQ(Trace({WM_CAPTURECHANGED}), (std::vector<std::string>{"A WM_CAPTURECHANGED", "B WM_CAPTURECHANGED"}));
  EXPECT_EQ(reinterpret_cast<HWND>(Log()[0].lParam), b);
  EXPECT_EQ(Log()[1].lParam, 0);
}

}  // namespace
}  // namespace simtest

namespace simtest {
namespace {

TEST_F(Activation, ShowingAWindowThatShowsChangesNothing) {
  HWND a = Create("A"), b = Create("B");
  ASSERT_EQ(GetActiveWindow(), b);
  ClearLog();
  EXPECT_TRUE(ShowWindow(a, SW_SHOW));
  EXPECT_EQ(GetActiveWindow(), b);
  EXPECT_TRUE(Log().empty());
  ShowWindow(a, SW_HIDE);
  EXPECT_FALSE(ShowWindow(a, SW_SHOW));
  EXPECT_EQ(GetActiveWindow(), a) << "showing a hidden window activates it";
}

}  // namespace
}  // namespace simtest
