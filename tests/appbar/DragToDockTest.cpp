// Drag-to-dock through the simulated mouse and keyboard: the edge under the
// cursor decides where the bar goes, live while the button is down.
#include <cstdint>
#include <vector>

#include "AppBarTestSupport.h"
#include "platform/forms/Label.h"
#include "platform/sim/drivers/InputDriver.h"

using namespace appbar;
using namespace appbar::forms;

namespace appbartest {
namespace {

// Packs a point the way a mouse message's lParam holds it: x in the low 16 bits, y in the high 16.
// A negative coordinate keeps only its 16-bit two's complement, so -10 becomes 0xFFF6, and
// EdgeFromPoint must read each half back as signed to see a point left of the screen. For example,
// Packed(3, 384) is (384 << 16) | 3 = 0x01800003.
DWORD Packed(int x, int y) { return static_cast<DWORD>((static_cast<uint16_t>(y) << 16) | static_cast<uint16_t>(x)); }

// The middle of the form's client area, an empty spot that drags the form.
POINT ClientMiddle(HWND hwnd) {
  RECT client{};
  GetClientRect(hwnd, &client);
  // The client rectangle starts at 0, 0, so half its right and bottom is its middle in client
  // coordinates; the screen conversion follows.
  POINT middle{client.right / 2, client.bottom / 2};
  ClientToScreen(hwnd, &middle);
  return middle;
}

class DragToDock : public AppBarTest {
 protected:
  void Press(POINT at) {
    sim::MouseMove(at.x, at.y);
    sim::MouseDown();
  }
  // Records each OnDockMove.
  void WatchDockMoves(TTestAppBar* bar) {
    // Assigning replaces any earlier handler, so calling this again for a new bar records only
    // that bar's events. The sender check ties each record to the watched bar.
    bar->OnDockMove = TAppBarDockedEvent([this, bar](TObject* sender, TAppBarPlacement p) {
      EXPECT_EQ(sender, bar);
      dockMoves.push_back(p);
    });
  }
  RECT DockRect(TTestAppBar* bar, TAppBarPlacement edge) {
    // Starts from the window's current rectangle and lets the bar work out its docked rectangle
    // for the edge. The expectations then follow the bar's own sizes instead of fixed numbers.
    RECT rect = WindowRect(form->Handle());
    bar->CalcDockRect(edge, rect);
    return rect;
  }
  std::vector<TAppBarPlacement> dockMoves;
};

TEST_F(DragToDock, FromFloatingToEachEdgeAndBackToTheMiddle) {
  const struct {
    TAppBarPlacement edge;
    POINT target;
  } cases[] = {
      {TAppBarPlacement::bpLeft, {3, 384}},
      {TAppBarPlacement::bpTop, {512, 3}},
      {TAppBarPlacement::bpRight, {1020, 384}},
      {TAppBarPlacement::bpBottom, {512, 766}},
  };
  // Each edge gets a fresh bar, and its form is deleted at the end of the iteration, so every drag
  // starts from the floating state that StartBar leaves.
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "edge " << int(c.edge));
    TTestAppBar* bar = StartBar();
    const HWND hwnd = form->Handle();
    WatchDockMoves(bar);
    dockMoves.clear();

    Press(ClientMiddle(hwnd));
    sim::MouseMove(c.target.x, c.target.y);
    ASSERT_TRUE(sim::InSizeMoveLoop());
    // GetPlacement follows the edge under the cursor during the drag, while PlacementInForce
    // changes only when the button is released.
    EXPECT_EQ(bar->GetPlacement(), c.edge) << "tracked while the button is down";
    EXPECT_EQ(bar->PlacementInForce(), TAppBarPlacement::bpFloat) << "not yet committed";
    EXPECT_EQ(WindowRect(hwnd), DockRect(bar, c.edge)) << "snapped to the edge live";
    EXPECT_EQ(Style(hwnd) & WS_CAPTION, 0u) << "docked styles during the drag";
    EXPECT_NE(ExStyle(hwnd) & WS_EX_TOOLWINDOW, 0u);
    // A second move one pixel further inward stays on the same edge. The single recorded
    // OnDockMove therefore shows that the event fires on a change of edge, not on every move.
    sim::MouseMove(c.target.x + (c.edge == TAppBarPlacement::bpRight ? -1 : 1),
                   c.target.y + (c.edge == TAppBarPlacement::bpBottom ? -1 : 1));
    EXPECT_EQ(dockMoves, std::vector<TAppBarPlacement>{c.edge}) << "fired only on a change of edge";
    sim::MouseUp();
    EXPECT_FALSE(sim::InSizeMoveLoop());
    EXPECT_EQ(bar->PlacementInForce(), c.edge);
    EXPECT_EQ(bar->DragPlacement(), kNoPlacement);
    ASSERT_TRUE(Reservation(hwnd));
    // The placement is cast straight to the shell's edge code, so the edge values of the placement
    // enumeration have to equal the ABE_ constants.
    EXPECT_EQ(Reservation(hwnd)->edge, static_cast<UINT>(c.edge));
    EXPECT_EQ(WindowRect(hwnd), Reservation(hwnd)->rect);

    // Into the middle: the floating form comes back under the cursor.
    dockMoves.clear();
    Press(ClientMiddle(hwnd));
    sim::MouseMove(512, 384);
    // The floating form is 200 x 150 and centred on the cursor horizontally, with its top half a
    // small-icon height above the cursor. At 512, 384 it spans 412 to 612 across.
    const RECT underCursor{512 - 100, 384 - GetSystemMetrics(SM_CYSMICON) / 2, 512 + 100,
                           384 - GetSystemMetrics(SM_CYSMICON) / 2 + 150};
    EXPECT_EQ(WindowRect(hwnd), underCursor) << "top centre under the cursor";
    EXPECT_NE(Style(hwnd) & WS_CAPTION, 0u);
    EXPECT_EQ(dockMoves, std::vector<TAppBarPlacement>{TAppBarPlacement::bpFloat});
    sim::MouseUp();
    EXPECT_EQ(bar->PlacementInForce(), TAppBarPlacement::bpFloat);
    EXPECT_FALSE(Reservation(hwnd));
    EXPECT_EQ(WindowRect(hwnd), underCursor);
    EXPECT_EQ(bar->FloatRect(), underCursor);
    delete form;
  }
}

// With Ctrl held the drag gives the floating form even at an edge: at x = 2 it spans -98 to 102,
// partly off the screen, and a corner does not dock it either.
TEST_F(DragToDock, CtrlFloatsAnywhere) {
  TTestAppBar* bar = StartBar();
  const HWND hwnd = form->Handle();
  bar->SetPlacement(TAppBarPlacement::bpLeft);
  WatchDockMoves(bar);
  sim::KeyDown(VK_CONTROL);
  Press(ClientMiddle(hwnd));
  sim::MouseMove(2, 300);  // at the left edge
  const int top = 300 - GetSystemMetrics(SM_CYSMICON) / 2;
  EXPECT_EQ(WindowRect(hwnd), (RECT{2 - 100, top, 2 + 100, top + 150}));
  sim::MouseMove(1020, 5);  // a corner: still floating
  EXPECT_EQ(bar->GetPlacement(), TAppBarPlacement::bpFloat);
  sim::MouseUp();
  sim::KeyUp(VK_CONTROL);
  EXPECT_EQ(dockMoves, std::vector<TAppBarPlacement>{TAppBarPlacement::bpFloat});
  EXPECT_EQ(bar->PlacementInForce(), TAppBarPlacement::bpFloat);
  EXPECT_FALSE(Reservation(hwnd));

  // Without bpFloat allowed Ctrl changes nothing.
  bar->AllowedEdges = TAppBarEdges{TAppBarPlacement::bpLeft, TAppBarPlacement::bpRight};
  sim::KeyDown(VK_CONTROL);
  Press(ClientMiddle(hwnd));
  sim::MouseMove(3, 384);
  sim::MouseUp();
  sim::KeyUp(VK_CONTROL);
  EXPECT_EQ(bar->PlacementInForce(), TAppBarPlacement::bpLeft);
}

// The two moves add up to 200, 200, so the form, which first floats at 100, 100 to 300, 250, ends
// at 300, 300 to 500, 450. That rectangle is what a later float restores.
TEST_F(DragToDock, AFloatingDragRemembersTheRectangle) {
  TTestAppBar* bar = StartBar();
  const HWND hwnd = form->Handle();
  Press(ClientMiddle(hwnd));
  const POINT start = ClientMiddle(hwnd);
  sim::MouseMove(start.x + 100, start.y + 150);
  sim::MouseMove(start.x + 200, start.y + 200);
  sim::MouseUp();
  const RECT moved{300, 300, 500, 450};
  EXPECT_EQ(WindowRect(hwnd), moved);
  EXPECT_EQ(bar->FloatRect(), moved);
  bar->SetPlacement(TAppBarPlacement::bpTop);
  bar->SetPlacement(TAppBarPlacement::bpFloat);
  EXPECT_EQ(WindowRect(hwnd), moved) << "floats where it was dragged to";
}

// Only the top edge is allowed, so a drag to the left edge neither tracks nor commits a change,
// and the shell keeps the top reservation.
TEST_F(DragToDock, EdgesOutsideTheAllowedOnesKeepThePlacement) {
  TTestAppBar* bar = StartBar();
  const HWND hwnd = form->Handle();
  bar->AllowedEdges = TAppBarEdges{TAppBarPlacement::bpTop};
  bar->SetPlacement(TAppBarPlacement::bpTop);
  Press(ClientMiddle(hwnd));
  sim::MouseMove(3, 384);
  EXPECT_EQ(bar->GetPlacement(), TAppBarPlacement::bpTop);
  sim::MouseUp();
  EXPECT_EQ(bar->PlacementInForce(), TAppBarPlacement::bpTop);
  ASSERT_TRUE(Reservation(hwnd));
  EXPECT_EQ(Reservation(hwnd)->edge, static_cast<UINT>(ABE_TOP));
}

TEST_F(DragToDock, EdgeFromPoint) {
  TTestAppBar* bar = StartBar();
  bar->SetPlacement(TAppBarPlacement::bpBottom);  // the placement in force, for the cases that keep it
  // The floating zone is the work area shrunk by a scroll bar's width at the sides and its height
  // at top and bottom. The zone's left and top lines still float, while its right and bottom lines
  // dock, as the cases at zone.left and zone.right show.
  RECT zone = WorkArea();
  InflateRect(&zone, -GetSystemMetrics(SM_CXVSCROLL), -GetSystemMetrics(SM_CYHSCROLL));
  const TAppBarEdges all = kAllEdges;
  const TAppBarEdges edgesOnly{TAppBarPlacement::bpLeft, TAppBarPlacement::bpTop, TAppBarPlacement::bpRight,
                               TAppBarPlacement::bpBottom};
  const TAppBarEdges sides{TAppBarPlacement::bpLeft, TAppBarPlacement::bpRight};
  const TAppBarEdges topOnly{TAppBarPlacement::bpTop};
  const struct {
    TAppBarEdges allowed;
    int x, y;
    TAppBarPlacement expected;
  } cases[] = {
      {all, 512, 384, TAppBarPlacement::bpFloat},
      {all, zone.left, 384, TAppBarPlacement::bpFloat},
      {all, zone.left - 1, 384, TAppBarPlacement::bpLeft},
      {all, zone.right - 1, 384, TAppBarPlacement::bpFloat},
      {all, zone.right, 384, TAppBarPlacement::bpRight},
      {all, 512, zone.top - 1, TAppBarPlacement::bpTop},
      {all, 512, zone.bottom - 1, TAppBarPlacement::bpFloat},
      {all, 512, zone.bottom, TAppBarPlacement::bpBottom},
      {all, -10, 384, TAppBarPlacement::bpLeft},  // off the screen: the halves are signed
      {all, 512, -5, TAppBarPlacement::bpTop},
      {all, 4, 3, TAppBarPlacement::bpLeft},  // on the top-left diagonal (768 x 508 = 1024 x 381)
      {all, 1020, 765, TAppBarPlacement::bpRight},
      {all, 4, 2, TAppBarPlacement::bpTop},       // just above it
      {all, 1020, 3, TAppBarPlacement::bpRight},  // top-right diagonal
      {all, 1000, 5, TAppBarPlacement::bpTop},
      {edgesOnly, 512, 384, TAppBarPlacement::bpRight},  // the centre is a tie
      {edgesOnly, 511, 384, TAppBarPlacement::bpLeft},
      {sides, 3, 384, TAppBarPlacement::bpLeft},
      {sides, 1020, 384, TAppBarPlacement::bpRight},
      {sides, 512, 3, TAppBarPlacement::bpBottom},
      {topOnly, 3, 384, TAppBarPlacement::bpBottom},
      {topOnly, 512, 3, TAppBarPlacement::bpTop},
      {TAppBarEdges{TAppBarPlacement::bpFloat}, 3, 384, TAppBarPlacement::bpFloat},
      {TAppBarEdges{TAppBarPlacement::bpLeft, TAppBarPlacement::bpFloat}, 1020, 384, TAppBarPlacement::bpFloat},
  };
  // Where the nearest edge is not allowed, the result depends on bpFloat. If bpFloat is allowed
  // the point floats, as the last case shows at the right edge; if not, the placement in force,
  // bpBottom, is kept.
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "at " << c.x << ", " << c.y);
    // (4, 3) lies on the screen's diagonal, since 4 x 768 = 3 x 1024, and that tie goes to the
    // left edge; (4, 2) falls above it and gives the top. Without a floating zone the exact centre
    // is also a tie, and it goes right.
    EXPECT_EQ(bar->EdgeFromPoint(c.allowed, Packed(c.x, c.y)), c.expected);
  }
}

// The bar is docked at 64 high. A press on the 40 x 20 label at its top-left corner starts no move
// loop, while a press on empty client area at 300, 30 starts one and floats the bar.
TEST_F(DragToDock, ADockedBarDragsByItsClientAreaButNotByAChild) {
  TTestAppBar* bar = StartBar();
  const HWND hwnd = form->Handle();
  auto* label = new TLabel(form);
  label->SetParent(form);
  label->SetAutoSize(false);  // a size of its own, not its text's
  label->SetBounds(0, 0, 40, 20);
  bar->Docking().SetHeight(64);
  bar->SetPlacement(TAppBarPlacement::bpTop);
  POINT onLabel{10, 10};
  ClientToScreen(hwnd, &onLabel);
  Press(onLabel);
  sim::MouseMove(512, 384);
  EXPECT_FALSE(sim::InSizeMoveLoop());
  sim::MouseUp();
  EXPECT_EQ(bar->PlacementInForce(), TAppBarPlacement::bpTop);

  POINT empty{300, 30};
  ClientToScreen(hwnd, &empty);
  Press(empty);
  sim::MouseMove(512, 384);
  EXPECT_TRUE(sim::InSizeMoveLoop());
  sim::MouseUp();
  EXPECT_EQ(bar->PlacementInForce(), TAppBarPlacement::bpFloat);
}

// However short the first move off an edge, the bar leaves it under the
// cursor, on the screen, at its floating size, and follows the mouse; when the
// button is let go the loop is over and the floating form is the active window.
// The shortest first move that floats the bar ends just inside the floating
// zone: the reserved strip (32) and the margin (17) from the edge.
TEST_F(DragToDock, ADockedBarDraggedOffItsEdgeStaysUnderTheCursor) {
  const RECT screen{0, 0, 1024, 768};
  // The press is at x = 16, inside the 32-pixel strip. A first move of 34 reaches x = 50, just
  // past the 49 pixels of strip and margin, while a move of 200 lands far out on the screen.
  for (const int firstMove : {34, 200}) {
    SCOPED_TRACE(::testing::Message() << "first move " << firstMove << " px");
    TTestAppBar* bar = StartBar();
    const HWND hwnd = form->Handle();
    bar->SetPlacement(TAppBarPlacement::bpLeft);
    Press({16, 384});
    for (const POINT cursor : {POINT{16 + firstMove, 384}, POINT{400, 300}, POINT{520, 330}}) {
      sim::MouseMove(cursor.x, cursor.y);
      const RECT window = WindowRect(hwnd);
      RECT onScreen{};
      EXPECT_TRUE(PtInRect(&window, cursor))
          << ::testing::PrintToString(window) << " at " << cursor.x << ", " << cursor.y;
      EXPECT_TRUE(IntersectRect(&onScreen, &window, &screen)) << ::testing::PrintToString(window);
      // The width stays that of the floating rectangle at every step, so the bar is never
      // stretched along the edge it left.
      EXPECT_EQ(window.right - window.left, kFloatRect.right - kFloatRect.left);
    }
    sim::MouseUp();
    EXPECT_FALSE(sim::InSizeMoveLoop());
    EXPECT_EQ(bar->PlacementInForce(), TAppBarPlacement::bpFloat);
    const RECT dropped = WindowRect(hwnd);
    EXPECT_TRUE(PtInRect(&dropped, POINT{520, 330})) << ::testing::PrintToString(dropped);
    EXPECT_EQ(GetActiveWindow(), hwnd) << "not the application's hidden window";
    delete form;
  }
}

}  // namespace
}  // namespace appbartest
