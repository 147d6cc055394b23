// A bar on a window the program made itself, with no form around it: it
// docks, hides, floats and is dragged to an edge as a form's bar does, shares
// the window with the program's own subclass, and gives the window back.
#include "AppBarTestSupport.h"
#include "platform/sim/drivers/InputDriver.h"

using namespace appbar;
using namespace appbar::forms;

namespace appbartest {
namespace {

int ownSaw = 0;  // WM_USER messages the window's own procedure answered

LRESULT CALLBACK OwnProcedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_USER) return ++ownSaw;
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

int programSaw = 0;  // WM_USER messages the program's own subclass passed on
LRESULT CALLBACK ProgramSubclass(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  if (msg == WM_USER) ++programSaw;
  return DefSubclassProc(hwnd, msg, wParam, lParam);
}

class PlainWindow : public AppBarTest {
 protected:
  // A visible, captioned window of the program's own class at kFloatRect.
  HWND NewWindow() {
    ownSaw = programSaw = 0;
    return NewProgramWindow("PlainBarWindow", OwnProcedure, kFloatRect);
  }
  // A bar on it, as a program starts one: the queue runs once.
  TAppBar* NewBar(HWND hwnd) {
    auto* bar = new TAppBar(hwnd);
    sim::RunUntilIdle();
    ClearCalls();
    return bar;
  }
};

TEST_F(PlainWindow, DocksHidesAndFloatsAsAFormsBarDoes) {
  HWND hwnd = NewWindow();
  TAppBar* bar = NewBar(hwnd);
  EXPECT_TRUE(IsRegistered(hwnd));
  EXPECT_EQ(WindowRect(hwnd), kFloatRect) << "it floats where the program put it";
  EXPECT_NE(ExStyle(hwnd) & WS_EX_TOPMOST, 0u);

  bar->SetPlacement(TAppBarPlacement::bpLeft);
  EXPECT_EQ(WindowRect(hwnd), (RECT{0, 0, 32, 738}));
  EXPECT_EQ(WorkArea(), (RECT{32, 0, 1024, 738}));
  EXPECT_EQ(Style(hwnd) & WS_CAPTION, 0u) << "docked without its caption";
  EXPECT_NE(ExStyle(hwnd) & WS_EX_TOOLWINDOW, 0u) << "and without a taskbar button";

  bar->SetAutoHide(true);
  EXPECT_EQ(WorkArea(), (RECT{0, 0, 1024, 738})) << "a hidden bar reserves nothing";
  EXPECT_LE(WindowRect(hwnd).right, 2) << "only its strip shows";

  bar->SetAutoHide(false);
  bar->SetPlacement(TAppBarPlacement::bpFloat);
  EXPECT_EQ(WindowRect(hwnd), kFloatRect);
  EXPECT_EQ(Style(hwnd) & WS_CAPTION, static_cast<DWORD>(WS_CAPTION));
  EXPECT_EQ(ExStyle(hwnd) & WS_EX_TOOLWINDOW, 0u);

  // Dragged by its caption to the top edge.
  sim::Drag(200, 110, 500, 3);
  EXPECT_EQ(bar->GetPlacement(), TAppBarPlacement::bpTop);
  EXPECT_EQ(WindowRect(hwnd), (RECT{0, 0, 1024, 32}));
  EXPECT_EQ(SendMessage(hwnd, WM_USER, 0, 0), 1) << "the window's own procedure still answers";
  delete bar;
  DestroyWindow(hwnd);
}

TEST_F(PlainWindow, SharesTheWindowWithTheProgramsSubclassAndGivesItBack) {
  for (bool programLeavesFirst : {true, false}) {
    SCOPED_TRACE(programLeavesFirst ? "the program's subclass leaves first" : "the bar leaves first");
    HWND hwnd = NewWindow();
    const LONG_PTR ownProcedure = GetWindowLongPtr(hwnd, GWLP_WNDPROC);
    ASSERT_TRUE(SetWindowSubclass(hwnd, ProgramSubclass, 1, 0));
    TAppBar* bar = NewBar(hwnd);
    bar->SetPlacement(TAppBarPlacement::bpRight);
    if (programLeavesFirst) RemoveWindowSubclass(hwnd, ProgramSubclass, 1);
    EXPECT_EQ(SendMessage(hwnd, WM_USER, 0, 0), 1);
    EXPECT_EQ(programSaw, programLeavesFirst ? 0 : 1);

    delete bar;
    EXPECT_FALSE(IsRegistered(hwnd));
    EXPECT_EQ(WorkArea(), (RECT{0, 0, 1024, 738}));
    EXPECT_EQ(WindowRect(hwnd), kFloatRect) << "floating where it was";
    EXPECT_EQ(Style(hwnd) & WS_CAPTION, static_cast<DWORD>(WS_CAPTION));
    EXPECT_EQ(ExStyle(hwnd) & (WS_EX_TOOLWINDOW | WS_EX_TOPMOST), 0u);
    EXPECT_EQ(SendMessage(hwnd, WM_USER, 0, 0), 2);
    EXPECT_EQ(programSaw, programLeavesFirst ? 0 : 2) << "the program's subclass stays in place";
    if (!programLeavesFirst) RemoveWindowSubclass(hwnd, ProgramSubclass, 1);
    EXPECT_EQ(GetWindowLongPtr(hwnd, GWLP_WNDPROC), ownProcedure);
    DestroyWindow(hwnd);
  }
}

TEST_F(PlainWindow, AWindowDestroyedFirstLeavesTheShellAndABarThatGoesQuietly) {
  HWND hwnd = NewWindow();
  TAppBar* bar = NewBar(hwnd);
  bar->SetPlacement(TAppBarPlacement::bpBottom);
  DestroyWindow(hwnd);
  EXPECT_FALSE(IsRegistered(hwnd));
  EXPECT_EQ(WorkArea(), (RECT{0, 0, 1024, 738}));
  ClearCalls();
  delete bar;
  EXPECT_TRUE(Calls().empty());
}

}  // namespace
}  // namespace appbartest
