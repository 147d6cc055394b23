/*
 * Tests of the window tree and class bookkeeping in the simulated platform. They cover chaining a
 * replaced window procedure, what style words return and keep, the topmost band in z-order, the
 * order of destroy messages over owned and child windows, and how every call behaves on a
 * destroyed handle. They also cover refusing a parent cycle, failures in CreateWindowEx, and class
 * atoms after unregistering. Windows come from the WindowTest fixture, whose procedure logs and
 * hooks messages. Subclassing is done through the file-level previousProc and subclassSaw, which
 * the subclass test resets before use.
 */
#include "WindowTestSupport.h"

namespace simtest {
namespace {

using WindowTree = WindowTest;

LRESULT CALLBACK Subclass(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// The procedure that Subclass replaced; every message is passed on to it through CallWindowProc.
WNDPROC previousProc = nullptr;
int subclassSaw = 0;

LRESULT CALLBACK Subclass(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_USER) {
    ++subclassSaw;
    // The chained result is raised by 10. With the hooked handler answering 5, SendMessage returns
    // 15.
    return 10 + CallWindowProc(previousProc, hwnd, msg, wParam, lParam);
  }
  return CallWindowProc(previousProc, hwnd, msg, wParam, lParam);
}

TEST_F(WindowTree, SubclassingChainsToThePreviousProcedure) {
  HWND h = Create("A");
  On(h, WM_USER, [](HWND, UINT, WPARAM, LPARAM) -> std::optional<LRESULT> { return 5; });
  subclassSaw = 0;
  // SetWindowLongPtr returns the procedure it replaces. For a SimTestWindow window that is
  // WindowTest::Proc.
  previousProc = reinterpret_cast<WNDPROC>(SetWindowLongPtr(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Subclass)));
  EXPECT_EQ(previousProc, &WindowTest::Proc);
  EXPECT_EQ(GetWindowLongPtr(h, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&Subclass));
  EXPECT_EQ(SendMessage(h, WM_USER, 0, 0), 15);
  EXPECT_EQ(subclassSaw, 1);
  // Restoring the old procedure returns Subclass. Afterwards WM_USER reaches the handler directly
  // and yields 5.
  EXPECT_EQ(SetWindowLongPtr(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previousProc)),
            reinterpret_cast<LONG_PTR>(&Subclass));
  EXPECT_EQ(SendMessage(h, WM_USER, 0, 0), 5);
}

TEST_F(WindowTree, StyleWordsReturnThePreviousValue) {
  HWND h = Create("A", WS_OVERLAPPEDWINDOW);
  LONG old = static_cast<LONG>(SetWindowLongPtr(h, GWL_STYLE, WS_POPUP));
  // The old style read back has WS_CLIPSIBLINGS besides the style given to Create.
  EXPECT_EQ(static_cast<DWORD>(old), static_cast<DWORD>(WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS));
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtr(h, GWL_STYLE)), static_cast<DWORD>(WS_POPUP));
  // WS_EX_TOPMOST is dropped from the stored extended style, while WS_EX_TOOLWINDOW is kept.
  SetWindowLongPtr(h, GWL_EXSTYLE, WS_EX_TOOLWINDOW | WS_EX_TOPMOST);
  EXPECT_EQ(GetWindowLongPtr(h, GWL_EXSTYLE), WS_EX_TOOLWINDOW) << "only the z-order calls make a window topmost";
}

TEST_F(WindowTree, ZOrderKeepsTheTopmostBand) {
  // Created in the order a, b, t. The topmost t heads the list, then the newer b above the older
  // a.
  HWND a = Create("A"), b = Create("B"), t = Create("T", WS_POPUP | WS_VISIBLE, {0, 0, 10, 10}, WS_EX_TOPMOST);
  auto order = [] { return sim::TopLevelWindows(); };
  EXPECT_EQ(order(), (std::vector<HWND>{t, b, a}));

  SetWindowPos(a, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(order(), (std::vector<HWND>{t, a, b})) << "HWND_TOP stays below the topmost band";

  // HWND_TOPMOST sets the topmost bit and puts b above t, at the top of the topmost band.
  SetWindowPos(b, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(order(), (std::vector<HWND>{b, t, a}));
  EXPECT_TRUE(GetWindowLongPtr(b, GWL_EXSTYLE) & WS_EX_TOPMOST);

  // HWND_BOTTOM clears the topmost bit and puts b last.
  SetWindowPos(b, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(order(), (std::vector<HWND>{t, a, b}));
  EXPECT_FALSE(GetWindowLongPtr(b, GWL_EXSTYLE) & WS_EX_TOPMOST) << "the bottom is outside the topmost band";

  // Leaving the topmost band puts t at the top of the ordinary windows, so the order is unchanged.
  SetWindowPos(t, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(order(), (std::vector<HWND>{t, a, b}));
  EXPECT_FALSE(GetWindowLongPtr(t, GWL_EXSTYLE) & WS_EX_TOPMOST);

  SetWindowPos(t, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(order(), (std::vector<HWND>{t, a, b}));
}

TEST_F(WindowTree, DestroyingSendsDestroyParentFirstAndNcDestroyChildrenFirst) {
  HWND owner = Create("Owner");
  HWND child = Create("Child", WS_CHILD | WS_VISIBLE, {0, 0, 10, 10}, 0, owner);
  HWND owned = Create("Owned", WS_POPUP, {0, 0, 10, 10}, 0, owner);
  ClearLog();
  EXPECT_TRUE(DestroyWindow(owner));
  // The owned popup is destroyed fully before its owner. Then the owner gets WM_DESTROY before its
  // child, and the child gets WM_NCDESTROY before the owner.
  EXPECT_EQ(Trace({WM_DESTROY, WM_NCDESTROY}),
            (std::vector<std::string>{"Owned WM_DESTROY", "Owned WM_NCDESTROY", "Owner WM_DESTROY", "Child WM_DESTROY",
                                      "Child WM_NCDESTROY", "Owner WM_NCDESTROY"}));
  EXPECT_FALSE(IsWindow(owner));
  EXPECT_FALSE(IsWindow(child));
  EXPECT_FALSE(IsWindow(owned));
}

TEST_F(WindowTree, CallsOnADestroyedWindowFailAndTouchNothingElse) {
  HWND gone = Create("Gone");
  HWND other = Create("Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {5, 5, 150, 150});
  // A timer and a posted message are queued for the window before it is destroyed.
  SetTimer(gone, 1, 100, nullptr);
  PostMessage(gone, WM_USER, 0, 0);
  DestroyWindow(gone);
  RECT before, r{1, 2, 3, 4};
  GetWindowRect(other, &before);

  EXPECT_FALSE(DestroyWindow(gone));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
  EXPECT_FALSE(SetWindowPos(gone, HWND_TOPMOST, 0, 0, 10, 10, 0));
  EXPECT_FALSE(GetWindowRect(gone, &r));
  EXPECT_EQ(r.left, 1) << "the caller's rectangle is left alone";
  EXPECT_EQ(SetWindowLongPtr(gone, GWLP_WNDPROC, 0), 0);
  EXPECT_EQ(SendMessage(gone, WM_USER, 0, 0), 0);
  EXPECT_FALSE(PostMessage(gone, WM_USER, 0, 0));
  EXPECT_FALSE(ShowWindow(gone, SW_SHOW));
  EXPECT_FALSE(KillTimer(gone, 1)) << "the window's timers went with it";
  EXPECT_EQ(SetTimer(gone, 2, 100, nullptr), 0u);
  EXPECT_EQ(SetActiveWindow(gone), nullptr);
  EXPECT_EQ(SetFocus(gone), nullptr);

  ClearLog();
  // 500 ms covers several 100 ms timer periods, so a surviving timer or posted message would show
  // up in the log.
  sim::Wait(500);
  EXPECT_TRUE(std::none_of(Log().begin(), Log().end(), [&](const Delivered& d) { return d.hwnd == gone; }))
      << "nothing queued for the dead window is delivered";
  RECT after;
  GetWindowRect(other, &after);
  EXPECT_TRUE(EqualRect(&before, &after));
  EXPECT_EQ(sim::TopLevelWindows(), std::vector<HWND>{other});
}

TEST_F(WindowTree, AWindowCannotBecomeAChildOfItsOwnSubtree) {
  HWND top = Create("Top");
  HWND child = Create("Child", WS_CHILD | WS_VISIBLE, {0, 0, 50, 50}, 0, top);
  HWND grandchild = Create("Grandchild", WS_CHILD | WS_VISIBLE, {0, 0, 20, 20}, 0, child);
  for (HWND newParent : {child, grandchild}) {
    // Making child its own parent, or the child of its grandchild, would form a cycle. Both calls
    // fail with ERROR_INVALID_PARAMETER.
    EXPECT_EQ(SetParent(child, newParent), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  }
  EXPECT_EQ(GetParent(child), top);
  EXPECT_EQ(GetParent(grandchild), child);
  // IsChild takes the parent first, so this asks whether child lies under grandchild.
  EXPECT_FALSE(IsChild(grandchild, child));
}

TEST_F(WindowTree, CreateFailsCleanly) {
  EXPECT_EQ(CreateWindowEx(0, "NoSuchClass", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS));
  // A WS_CHILD window with no parent is refused.
  EXPECT_EQ(CreateWindowEx(0, "SimTestWindow", "", WS_CHILD, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);

  WNDCLASSEX wc{};
  wc.cbSize = sizeof wc;
  wc.lpszClassName = "Refuses";
  // Answering WM_CREATE with -1 makes CreateWindowEx fail.
  wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    return m == WM_CREATE ? -1 : DefWindowProc(h, m, w, l);
  };
  ASSERT_NE(RegisterClassEx(&wc), 0);
  EXPECT_EQ(RegisterClassEx(&wc), 0) << "a class is registered once";
  size_t before = sim::TopLevelWindows().size();
  // The lowercase name still finds the class "Refuses", so the refusal comes from its WM_CREATE.
  EXPECT_EQ(CreateWindowEx(0, "refuses", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(sim::TopLevelWindows().size(), before) << "a refused window leaves nothing behind";
}

TEST_F(WindowTree, ClassAtomsStayDistinctAfterAClassGoes) {
  WNDCLASSEX wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "AtomA";
  const ATOM a = RegisterClassEx(&wc);
  wc.lpszClassName = "AtomB";
  const ATOM b = RegisterClassEx(&wc);
  ASSERT_NE(a, b);
  ASSERT_TRUE(UnregisterClass("AtomA", nullptr));
  wc.lpszClassName = "AtomC";
  // AtomC is registered after AtomA is gone, while AtomB is still registered.
  const ATOM c = RegisterClassEx(&wc);
  EXPECT_NE(c, 0);
  EXPECT_NE(c, b) << "a new class takes the atom of one still registered";
}

}  // namespace
}  // namespace simtest
