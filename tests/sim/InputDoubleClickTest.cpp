#include "InputTestSupport.h"

namespace simtest {
namespace {

using InputDoubleClick = InputTest;

// A and B take double clicks and sit side by side; C does not. All have a
// one-pixel border, so A's client area starts at x 101.
constexpr DWORD kStyle = WS_POPUP | WS_BORDER | WS_VISIBLE;

TEST_F(InputDoubleClick, ASecondPressIsADoubleClickOnlyWithinTimeBoxWindowAndArea) {
  HWND a = CreateDoubleClicking("A", kStyle, {100, 100, 200, 200});
  HWND b = CreateDoubleClicking("B", kStyle, {200, 100, 300, 200});
  Create("C", kStyle, {100, 300, 200, 400});
  (void)a;
  (void)b;
  struct Case {
    const char* what;
    POINT first, second;
    DWORD gap;
    sim::MouseButton button;
    const char* expected;  // the message of the second press
  };
  const sim::MouseButton L = sim::MouseButton::Left;
  const Case cases[] = {
      {"same spot at once", {150, 150}, {150, 150}, 0, L, "A WM_LBUTTONDBLCLK"},
      {"box corner, last millisecond", {150, 150}, {152, 148}, 500, L, "A WM_LBUTTONDBLCLK"},
      {"too late", {150, 150}, {150, 150}, 501, L, "A WM_LBUTTONDOWN"},
      {"out of the box sideways", {150, 150}, {153, 150}, 0, L, "A WM_LBUTTONDOWN"},
      {"out of the box upwards", {150, 150}, {150, 147}, 0, L, "A WM_LBUTTONDOWN"},
      {"another window, same area", {199, 150}, {200, 150}, 0, L, "B WM_NCLBUTTONDOWN"},
      {"client, then border", {101, 150}, {100, 150}, 0, L, "A WM_NCLBUTTONDOWN"},
      {"border twice", {100, 150}, {100, 150}, 0, L, "A WM_NCLBUTTONDBLCLK"},
      {"class without CS_DBLCLKS", {150, 350}, {150, 350}, 0, L, "C WM_LBUTTONDOWN"},
      {"its border needs no CS_DBLCLKS", {100, 350}, {100, 350}, 0, L, "C WM_NCLBUTTONDBLCLK"},
      {"right button", {150, 150}, {151, 151}, 100, sim::MouseButton::Right, "A WM_RBUTTONDBLCLK"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sim::AdvanceClock(10000);  // nothing pairs with what came before
    sim::Click(c.first.x, c.first.y, c.button);
    sim::AdvanceClock(c.gap);
    sim::MouseMove(c.second.x, c.second.y);
    ClearLog();
    sim::MouseDown(c.button);
    EXPECT_EQ(Seen({WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_NCLBUTTONDOWN, WM_NCLBUTTONDBLCLK, WM_RBUTTONDOWN,
                    WM_RBUTTONDBLCLK}),
              Lines({c.expected}));
    sim::MouseUp(c.button);
  }
}

TEST_F(InputDoubleClick, AThirdPressBeginsANewPair) {
  CreateDoubleClicking("A", kStyle, {100, 100, 200, 200});
  for (int i = 0; i < 4; ++i) sim::Click(150, 150);
  EXPECT_EQ(Seen({WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}),
            Lines({"A WM_LBUTTONDOWN", "A WM_LBUTTONDBLCLK", "A WM_LBUTTONDOWN", "A WM_LBUTTONDBLCLK"}));
}

TEST_F(InputDoubleClick, OnTheCaptionTheFirstPressMovesAndTheSecondDoubleClicks) {
  HWND a = Create("A", WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_VISIBLE, {100, 100, 300, 250});
  ClearLog();
  sim::DoubleClick(200, 110);
  EXPECT_EQ(Seen({WM_NCLBUTTONDOWN, WM_NCLBUTTONDBLCLK, WM_NCLBUTTONUP, WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE}),
            Lines({"A WM_NCLBUTTONDOWN", "A WM_ENTERSIZEMOVE", "A WM_EXITSIZEMOVE", "A WM_NCLBUTTONDBLCLK",
                   "A WM_NCLBUTTONUP"}));
  EXPECT_EQ(Of(WM_NCLBUTTONDBLCLK)[0].wParam, static_cast<WPARAM>(HTCAPTION));
  EXPECT_FALSE(sim::InSizeMoveLoop());
  EXPECT_TRUE(SameRect(WindowRectOf(a), {100, 100, 300, 250}));
}

}  // namespace
}  // namespace simtest
