#include "InputTestSupport.h"

namespace simtest {
namespace {

using InputMouse = InputTest;

// A at the right, B at the left; B's client area starts at (104, 123).
constexpr RECT kRectA{400, 100, 600, 250};
constexpr RECT kRectB{100, 100, 300, 250};

TEST_F(InputMouse, ClickOnAnInactiveWindowActivatesItBeforeThePress) {
  HWND a = Create("A", WS_OVERLAPPEDWINDOW | WS_VISIBLE, kRectA);
  HWND b = Create("B", WS_OVERLAPPEDWINDOW | WS_VISIBLE, kRectB);
  SetActiveWindow(a);
  ClearLog();
  sim::Click(200, 200);
  EXPECT_EQ(Seen({WM_NCHITTEST, WM_SETCURSOR, WM_MOUSEMOVE, WM_MOUSEACTIVATE, WM_NCACTIVATE, WM_ACTIVATE, WM_KILLFOCUS,
                  WM_SETFOCUS, WM_LBUTTONDOWN, WM_LBUTTONUP}),
            Lines({"B WM_NCHITTEST", "B WM_SETCURSOR", "B WM_MOUSEMOVE",                        // the move there
                   "B WM_NCHITTEST", "B WM_MOUSEACTIVATE", "A WM_NCACTIVATE", "A WM_ACTIVATE",  // the press
                   "B WM_NCACTIVATE", "B WM_ACTIVATE", "A WM_KILLFOCUS", "B WM_SETFOCUS", "B WM_SETCURSOR",
                   "B WM_LBUTTONDOWN", "B WM_NCHITTEST", "B WM_SETCURSOR", "B WM_LBUTTONUP"}));
  EXPECT_EQ(GetActiveWindow(), b);

  EXPECT_EQ(Of(WM_NCHITTEST)[1].lParam, MAKELPARAM(200, 200)) << "hit-testing is in screen coordinates";
  const Delivered ask = Of(WM_MOUSEACTIVATE)[0];
  EXPECT_EQ(reinterpret_cast<HWND>(ask.wParam), b);
  EXPECT_EQ(ask.lParam, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
  EXPECT_EQ(LOWORD(Of(WM_ACTIVATE, b)[0].wParam), WA_CLICKACTIVE);
  const Delivered down = Of(WM_LBUTTONDOWN)[0];
  EXPECT_EQ(down.wParam, static_cast<WPARAM>(MK_LBUTTON));
  EXPECT_EQ(down.lParam, MAKELPARAM(96, 77)) << "client messages are in client coordinates";
  EXPECT_EQ(Of(WM_LBUTTONUP)[0].wParam, 0u) << "the button is up for its release";
  EXPECT_EQ(Of(WM_SETCURSOR)[1].lParam, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
}

TEST_F(InputMouse, TheMouseActivateAnswerDecidesActivationAndDelivery) {
  struct Case {
    LRESULT answer;
    bool activates;
    bool pressDelivered;
  };
  const Case cases[] = {
      {MA_ACTIVATE, true, true},
      {MA_ACTIVATEANDEAT, true, false},
      {MA_NOACTIVATE, false, true},
      {MA_NOACTIVATEANDEAT, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    HWND a = Create("A", WS_OVERLAPPEDWINDOW | WS_VISIBLE, kRectA);
    HWND b = Create("B", WS_OVERLAPPEDWINDOW | WS_VISIBLE, kRectB);
    SetActiveWindow(a);
    On(b, WM_MOUSEACTIVATE, [&](HWND, UINT, WPARAM, LPARAM) -> std::optional<LRESULT> { return c.answer; });
    ClearLog();
    sim::Click(200, 200);
    EXPECT_EQ(GetActiveWindow(), c.activates ? b : a);
    EXPECT_EQ(Of(WM_LBUTTONDOWN, b).size(), c.pressDelivered ? 1u : 0u);
    EXPECT_EQ(Of(WM_LBUTTONUP, b).size(), 1u) << "only the press is eaten";
    DestroyWindow(a);
    DestroyWindow(b);
  }
}

TEST_F(InputMouse, PressOnAChildTellsItsParentsAndTheParentDecidesActivation) {
  HWND a = Create("A", WS_OVERLAPPEDWINDOW | WS_VISIBLE, kRectB);
  HWND box = Create("Box", WS_CHILD | WS_VISIBLE, {10, 10, 60, 30}, 0, a);
  HWND quiet = Create("Quiet", WS_CHILD | WS_VISIBLE, {10, 40, 60, 60}, WS_EX_NOPARENTNOTIFY, a);
  SetActiveWindow(a);
  // A control takes the focus when pressed, as a check box does.
  On(box, WM_LBUTTONDOWN, [](HWND hwnd, UINT, WPARAM, LPARAM) -> std::optional<LRESULT> {
    SetFocus(hwnd);
    return 0;
  });
  sim::MouseMove(104 + 20, 123 + 15);
  ClearLog();
  sim::MouseDown();
  EXPECT_EQ(Seen({WM_PARENTNOTIFY, WM_MOUSEACTIVATE, WM_LBUTTONDOWN, WM_KILLFOCUS, WM_SETFOCUS}),
            Lines({"A WM_PARENTNOTIFY", "Box WM_MOUSEACTIVATE", "A WM_MOUSEACTIVATE", "Box WM_LBUTTONDOWN",
                   "A WM_KILLFOCUS", "Box WM_SETFOCUS"}));
  const Delivered notify = Of(WM_PARENTNOTIFY)[0];
  EXPECT_EQ(notify.wParam, static_cast<WPARAM>(WM_LBUTTONDOWN));
  EXPECT_EQ(notify.lParam, MAKELPARAM(20, 15)) << "in the parent's client coordinates";
  EXPECT_EQ(Of(WM_LBUTTONDOWN)[0].lParam, MAKELPARAM(10, 5));
  sim::MouseUp();

  ClearLog();
  sim::Click(104 + 20, 123 + 45);
  EXPECT_TRUE(Of(WM_PARENTNOTIFY).empty()) << "WS_EX_NOPARENTNOTIFY keeps the parent out";
  EXPECT_EQ(Of(WM_LBUTTONDOWN, quiet).size(), 1u);
}

TEST_F(InputMouse, PressOnTheEmptyDesktopDeactivates) {
  HWND a = Create("A", WS_OVERLAPPEDWINDOW | WS_VISIBLE, kRectB);
  SetActiveWindow(a);
  sim::RunUntilIdle();
  ClearLog();
  sim::MouseMove(900, 700);
  EXPECT_TRUE(Log().empty()) << "moving over the desktop concerns no window";
  sim::Click(900, 700);
  EXPECT_EQ(Seen({WM_NCACTIVATE, WM_ACTIVATE, WM_ACTIVATEAPP, WM_KILLFOCUS}),
            Lines({"A WM_NCACTIVATE", "A WM_ACTIVATE", "A WM_ACTIVATEAPP", "A WM_KILLFOCUS"}));
  EXPECT_EQ(Of(WM_ACTIVATE)[0].lParam, 0);
  EXPECT_EQ(GetActiveWindow(), nullptr);
}

TEST_F(InputMouse, RightClickEndsInAContextMenuAtTheScreenPosition) {
  struct Case {
    POINT at;
    std::vector<std::string> trace;
  };
  const Case cases[] = {
      {{200, 200}, Lines({"B WM_RBUTTONDOWN", "B WM_RBUTTONUP", "B WM_CONTEXTMENU"})},
      {{200, 110}, Lines({"B WM_NCRBUTTONDOWN", "B WM_NCRBUTTONUP", "B WM_CONTEXTMENU"})},  // the caption
  };
  HWND b = Create("B", WS_OVERLAPPEDWINDOW | WS_VISIBLE, kRectB);
  for (const Case& c : cases) {
    ClearLog();
    sim::Click(c.at.x, c.at.y, sim::MouseButton::Right);
    EXPECT_EQ(Seen({WM_RBUTTONDOWN, WM_RBUTTONUP, WM_NCRBUTTONDOWN, WM_NCRBUTTONUP, WM_CONTEXTMENU}), c.trace);
    ASSERT_EQ(Of(WM_CONTEXTMENU).size(), 1u);
    EXPECT_EQ(reinterpret_cast<HWND>(Of(WM_CONTEXTMENU)[0].wParam), b);
    EXPECT_EQ(Of(WM_CONTEXTMENU)[0].lParam, MAKELPARAM(c.at.x, c.at.y));
  }
  EXPECT_EQ(Of(WM_NCRBUTTONDOWN)[0].wParam, static_cast<WPARAM>(HTCAPTION));
}

TEST_F(InputMouse, NonClientMessagesCarryTheHitCodeAndScreenPosition) {
  HWND b = Create("B", WS_POPUP | WS_BORDER | WS_VISIBLE, kRectB);
  sim::MouseMove(100, 150);  // on the one-pixel border
  sim::MouseDown();
  sim::MouseUp();
  EXPECT_EQ(Seen({WM_NCMOUSEMOVE, WM_NCLBUTTONDOWN, WM_NCLBUTTONUP, WM_MOUSEMOVE, WM_LBUTTONDOWN}),
            Lines({"B WM_NCMOUSEMOVE", "B WM_NCLBUTTONDOWN", "B WM_NCLBUTTONUP"}));
  for (UINT msg : {WM_NCMOUSEMOVE, WM_NCLBUTTONDOWN, WM_NCLBUTTONUP}) {
    EXPECT_EQ(Of(msg, b)[0].wParam, static_cast<WPARAM>(HTBORDER));
    EXPECT_EQ(Of(msg, b)[0].lParam, MAKELPARAM(100, 150));
  }
}

TEST_F(InputMouse, TheCaptureWindowGetsEverythingAsClientMessages) {
  HWND a = Create("A", WS_OVERLAPPEDWINDOW | WS_VISIBLE, kRectA);
  HWND b = Create("B", WS_OVERLAPPEDWINDOW | WS_VISIBLE, kRectB);
  SetActiveWindow(a);
  SetCapture(a);
  ClearLog();
  sim::MouseMove(200, 200);  // over B
  sim::MouseMove(450, 110);  // over A's caption
  sim::Click(900, 700);      // over the desktop
  EXPECT_EQ(
      Seen({WM_NCHITTEST, WM_SETCURSOR, WM_MOUSEMOVE, WM_NCMOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_NCACTIVATE}),
      Lines({"A WM_NCHITTEST", "A WM_MOUSEMOVE", "A WM_NCHITTEST", "A WM_MOUSEMOVE", "A WM_NCHITTEST", "A WM_MOUSEMOVE",
             "A WM_NCHITTEST", "A WM_LBUTTONDOWN", "A WM_NCHITTEST", "A WM_LBUTTONUP"}));
  // A's client area starts at (404, 123): the coordinates may be negative.
  LPARAM overB = Of(WM_MOUSEMOVE)[0].lParam, overCaption = Of(WM_MOUSEMOVE)[1].lParam;
  EXPECT_EQ(GET_X_LPARAM(overB), 200 - 404);
  EXPECT_EQ(GET_Y_LPARAM(overB), 200 - 123);
  EXPECT_EQ(GET_X_LPARAM(overCaption), 450 - 404);
  EXPECT_EQ(GET_Y_LPARAM(overCaption), 110 - 123);
  EXPECT_EQ(GetActiveWindow(), a);
  EXPECT_TRUE(Of(WM_MOUSEMOVE, b).empty());
}

TEST_F(InputMouse, KeyStateIsThatOfTheMessageAndAsyncStateThatOfTheHand) {
  HWND b = Create("B", WS_OVERLAPPEDWINDOW | WS_VISIBLE, kRectB);
  SetActiveWindow(b);
  struct MoveSeen {
    bool ctrl, ctrlFlag, asyncCtrl;
    LONG x;
  };
  std::vector<MoveSeen> moves;
  On(b, WM_MOUSEMOVE, [&](HWND, UINT, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
    DWORD pos = GetMessagePos();
    moves.push_back(
        {GetKeyState(VK_CONTROL) < 0, (wParam & MK_CONTROL) != 0, GetAsyncKeyState(VK_CONTROL) < 0, GET_X_LPARAM(pos)});
    return 0;
  });
  // All of it happens before the program gets to it.
  sim::QueueKeyDown(VK_CONTROL);
  sim::QueueMouseMove(200, 200);
  sim::QueueKeyUp(VK_CONTROL);
  sim::QueueMouseMove(210, 200);
  EXPECT_EQ(sim::PendingInput(), 4u);
  EXPECT_GE(GetAsyncKeyState(VK_CONTROL), 0) << "the hand has let go";
  sim::RunUntilIdle();
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_TRUE(moves[0].ctrl);
  EXPECT_TRUE(moves[0].ctrlFlag);
  EXPECT_FALSE(moves[0].asyncCtrl);
  EXPECT_EQ(moves[0].x, 200) << "GetMessagePos is the cursor of the event, not of now";
  EXPECT_FALSE(moves[1].ctrl);
  EXPECT_FALSE(moves[1].ctrlFlag);
  EXPECT_EQ(moves[1].x, 210);
  EXPECT_EQ(sim::PendingInput(), 0u);

  // Each press of a key flips its toggle, shown in the low bit.
  sim::KeyPress(VK_SHIFT);
  EXPECT_EQ(GetKeyState(VK_SHIFT), 1);
  sim::KeyPress(VK_SHIFT);
  EXPECT_EQ(GetKeyState(VK_SHIFT), 0);
}

TEST_F(InputMouse, SwappedButtonsActLogicallyWhileAsyncStateStaysPhysical) {
  HWND b = Create("B", WS_OVERLAPPEDWINDOW | WS_VISIBLE, kRectB);
  sim::SetSystemMetric(SM_SWAPBUTTON, 1);
  bool logicalRight = false, physicalLeft = false;
  On(b, WM_RBUTTONDOWN, [&](HWND, UINT, WPARAM, LPARAM) -> std::optional<LRESULT> {
    logicalRight = GetKeyState(VK_RBUTTON) < 0 && GetKeyState(VK_LBUTTON) >= 0;
    physicalLeft = GetAsyncKeyState(VK_LBUTTON) < 0 && GetAsyncKeyState(VK_RBUTTON) >= 0;
    return 0;
  });
  sim::Click(200, 200, sim::MouseButton::Left);
  EXPECT_EQ(Seen({WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_CONTEXTMENU}),
            Lines({"B WM_RBUTTONDOWN", "B WM_RBUTTONUP", "B WM_CONTEXTMENU"}));
  EXPECT_EQ(Of(WM_RBUTTONDOWN)[0].wParam, static_cast<WPARAM>(MK_RBUTTON));
  EXPECT_TRUE(logicalRight);
  EXPECT_TRUE(physicalLeft);
}

TEST_F(InputMouse, SetCursorPosMovesTheMouseLikeTheHand) {
  HWND b = Create("B", WS_OVERLAPPEDWINDOW | WS_VISIBLE, kRectB);
  ClearLog();
  SetCursorPos(200, 200);
  EXPECT_TRUE(Log().empty()) << "the move waits in the queue for the program";
  sim::RunUntilIdle();
  EXPECT_EQ(Of(WM_MOUSEMOVE, b).size(), 1u);
  SetCursorPos(200, 200);
  EXPECT_EQ(sim::PendingInput(), 0u) << "a cursor that stays put makes no move";
  SetCursorPos(-5, 5000);
  POINT p;
  GetCursorPos(&p);
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, 767) << "the cursor stays on the screen";
}

TEST_F(InputMouse, WaitingMovesMergeAndPostedMessagesGoBeforeLaterInput) {
  HWND a = Create("A", WS_OVERLAPPEDWINDOW | WS_VISIBLE, kRectA);
  HWND b = Create("B", WS_OVERLAPPEDWINDOW | WS_VISIBLE, kRectB);
  SetActiveWindow(a);
  On(b, WM_MOUSEACTIVATE, [](HWND hwnd, UINT, WPARAM, LPARAM) -> std::optional<LRESULT> {
    PostMessage(hwnd, WM_USER, 0, 0);
    return MA_ACTIVATEANDEAT;
  });
  sim::QueueMouseMove(150, 150);
  sim::QueueMouseMove(180, 150);
  sim::QueueMouseMove(200, 200);
  sim::QueueMouseDown();
  sim::QueueMouseUp();
  EXPECT_EQ(sim::PendingInput(), 3u);
  ClearLog();
  sim::RunUntilIdle();
  EXPECT_EQ(Seen({WM_MOUSEMOVE, WM_MOUSEACTIVATE, WM_USER, WM_LBUTTONDOWN, WM_LBUTTONUP}),
            Lines({"B WM_MOUSEMOVE", "B WM_MOUSEACTIVATE", "B WM_USER", "B WM_LBUTTONUP"}));
  EXPECT_EQ(Of(WM_MOUSEMOVE)[0].lParam, MAKELPARAM(96, 77));
}

TEST_F(InputMouse, ADisabledWindowGetsNoMouseInput) {
  HWND a = Create("A", WS_OVERLAPPEDWINDOW | WS_VISIBLE, kRectA);
  HWND b = Create("B", WS_OVERLAPPEDWINDOW | WS_VISIBLE, kRectB);
  SetActiveWindow(a);
  EnableWindow(b, FALSE);
  ClearLog();
  sim::Click(200, 200);
  EXPECT_TRUE(Of(WM_MOUSEMOVE).empty());
  EXPECT_TRUE(Of(WM_MOUSEACTIVATE).empty());
  EXPECT_TRUE(Of(WM_LBUTTONDOWN).empty());
  EXPECT_EQ(GetActiveWindow(), a);
}

TEST_F(InputMouse, DriverRefusesImpossibleInput) {
  sim::MouseDown();
  EXPECT_THROW(sim::MouseDown(), std::logic_error);
  sim::MouseUp();
  EXPECT_THROW(sim::MouseUp(), std::logic_error);
  EXPECT_THROW(sim::KeyDown(VK_LBUTTON), std::invalid_argument);
  EXPECT_THROW(sim::KeyDown(256), std::invalid_argument);
}

}  // namespace
}  // namespace simtest
