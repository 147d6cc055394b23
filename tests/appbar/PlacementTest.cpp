/*
 * Tests the appbar's placement setter on a simulated 1024 x 768 screen with a 30-pixel taskbar at
 * the bottom. Each test starts a bar with StartBar, changes its placement and checks the recorded
 * shell messages (Sent, Calls), the window rectangle, the shell's reservation and work area, the
 * window styles, and the OnDocking and OnDocked events. Every message sequence checked here begins
 * with the four auto-hide queries that AutoHideEdgeQuestions builds, and Then appends the messages
 * expected after them. Looping tests delete the form at the end of each case, so the next StartBar
 * builds a fresh one.
 */
#include <functional>
#include <stdexcept>
#include <string>

#include "AppBarTestSupport.h"
#include "platform/forms/Exceptions.h"

using namespace appbar;
using namespace appbar::forms;

namespace appbartest {
namespace {

using Placement = AppBarTest;

// One ABM_GETAUTOHIDEBAR per edge; they fill indexes 0 to 3 of the recorded calls, which is why
// the tests read the messages that follow at Calls()[4] and Calls()[5].
std::vector<DWORD> AutoHideEdgeQuestions() {
  return {ABM_GETAUTOHIDEBAR, ABM_GETAUTOHIDEBAR, ABM_GETAUTOHIDEBAR, ABM_GETAUTOHIDEBAR};
}

// first is taken by value, so the caller's vector is untouched; for example, Then({A, B}, {C})
// gives {A, B, C}.
std::vector<DWORD> Then(std::vector<DWORD> first, std::initializer_list<DWORD> more) {
  first.insert(first.end(), more);
  return first;
}

TEST_F(Placement, FloatingToEachEdgeAndBack) {
  // 1024 x 768 with the taskbar's 30 pixels at the bottom; the bar is 32 thick.
  const struct {
    TAppBarPlacement edge;
    // The docked strip is 32 deep against its edge inside the 1024 x 738 area above the taskbar;
    // for example, right gives 1024 - 32 = 992 to 1024. workArea is what the strip leaves.
    RECT docked;
    RECT workArea;
  } cases[] = {
      {TAppBarPlacement::bpLeft, {0, 0, 32, 738}, {32, 0, 1024, 738}},
      {TAppBarPlacement::bpTop, {0, 0, 1024, 32}, {0, 32, 1024, 738}},
      {TAppBarPlacement::bpRight, {992, 0, 1024, 738}, {0, 0, 992, 738}},
      {TAppBarPlacement::bpBottom, {0, 706, 1024, 738}, {0, 0, 1024, 706}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "edge " << int(c.edge));
    TTestAppBar* bar = StartBar();
    const HWND hwnd = form->Handle();
    // With float as the only allowed edge, this case also shows that SetPlacement docks to edges
    // outside AllowedEdges.
    bar->AllowedEdges = TAppBarEdges{TAppBarPlacement::bpFloat};  // only dragging asks for it
    std::vector<std::string> events;
    // p arrives by reference so a handler may rewrite it; here it is only recorded.
    bar->OnDocking = TAppBarDockingEvent([&](TObject* sender, TAppBarPlacement& p) {
      EXPECT_EQ(sender, bar);
      events.push_back("docking " + std::to_string(static_cast<int>(p)));
    });
    bar->OnDocked = TAppBarDockedEvent(
        [&](TObject*, TAppBarPlacement p) { events.push_back("docked " + std::to_string(static_cast<int>(p))); });

    bar->SetPlacement(c.edge);
    EXPECT_EQ(events, (std::vector<std::string>{"docking " + std::to_string(static_cast<int>(c.edge)),
                                                "docked " + std::to_string(static_cast<int>(c.edge))}));
    EXPECT_EQ(bar->GetPlacement(), c.edge);
    // LastDockingPlace holds the placement in force before the change, which is float for a
    // freshly started bar.
    EXPECT_EQ(bar->LastDockingPlace, TAppBarPlacement::bpFloat);
    // QUERYPOS at index 4 proposes the whole screen, and SETPOS at index 5 carries the rectangle
    // cut to the bar's thickness inside the work area.
    EXPECT_EQ(Sent(), Then(AutoHideEdgeQuestions(), {ABM_QUERYPOS, ABM_SETPOS, ABM_ACTIVATE}));
    EXPECT_EQ(Calls()[4].passed.uEdge, static_cast<UINT>(c.edge));
    EXPECT_EQ(Calls()[4].passed.rc, (RECT{0, 0, 1024, 768})) << "asks for the whole screen";
    EXPECT_EQ(Calls()[5].passed.uEdge, static_cast<UINT>(c.edge));
    EXPECT_EQ(Calls()[5].passed.rc, c.docked);
    EXPECT_EQ(WindowRect(hwnd), c.docked);
    ASSERT_TRUE(Reservation(hwnd));
    EXPECT_EQ(Reservation(hwnd)->edge, static_cast<UINT>(c.edge));
    EXPECT_EQ(Reservation(hwnd)->rect, c.docked);
    EXPECT_EQ(WorkArea(), c.workArea);
    // Docked, the bar drops its caption and gains the tool-window and modal-frame extended styles,
    // and it loses its taskbar button.
    EXPECT_EQ(Style(hwnd) & WS_CAPTION, 0u);
    EXPECT_EQ(ExStyle(hwnd) & (WS_EX_TOOLWINDOW | WS_EX_DLGMODALFRAME),
              static_cast<DWORD>(WS_EX_TOOLWINDOW | WS_EX_DLGMODALFRAME));
    EXPECT_FALSE(HasTaskbarButton());

    // Events, shell calls and window moves are cleared so that the return to floating is checked
    // on its own.
    events.clear();
    ClearCalls();
    ClearMoves();
    bar->SetPlacement(TAppBarPlacement::bpFloat);
    // bpFloat's integer value is 4, as these strings show.
    EXPECT_EQ(events, (std::vector<std::string>{"docking 4", "docked 4"}));
    EXPECT_EQ(bar->LastDockingPlace, c.edge);
    // The taskbar button comes back without taking the activation from the form.
    EXPECT_EQ(Sent(), Then(AutoHideEdgeQuestions(), {ABM_SETPOS, ABM_ACTIVATE}));
    // Floating sends SETPOS without QUERYPOS, with an empty rectangle on the left edge, so the bar
    // stays registered but reserves nothing.
    EXPECT_EQ(Calls()[4].passed.uEdge, static_cast<UINT>(ABE_LEFT)) << "an edge every shell takes";
    EXPECT_EQ(Calls()[4].passed.rc, (RECT{0, 0, 0, 0}));
    ASSERT_EQ(Moves().size(), 1u) << "floating jumps, without sliding";
    EXPECT_EQ(WindowRect(hwnd), kFloatRect);
    EXPECT_TRUE(IsRegistered(hwnd));
    EXPECT_FALSE(Reservation(hwnd));
    EXPECT_EQ(WorkArea(), (RECT{0, 0, 1024, 738}));
    EXPECT_EQ(Style(hwnd) & WS_CAPTION, static_cast<DWORD>(WS_CAPTION));
    EXPECT_EQ(ExStyle(hwnd) & WS_EX_TOOLWINDOW, 0u);
    EXPECT_TRUE(HasTaskbarButton());
    delete form;
  }
}

TEST_F(Placement, DockingHandlerMayRedirectThePlacement) {
  TTestAppBar* bar = StartBar();
  std::vector<TAppBarPlacement> docked;
  bar->OnDocked = TAppBarDockedEvent([&](TObject*, TAppBarPlacement p) { docked.push_back(p); });
  // Left is rewritten to right: the bar docks on the right strip, OnDocked reports right, and
  // LastDockingPlace still records the float it left.
  bar->OnDocking = TAppBarDockingEvent([](TObject*, TAppBarPlacement& p) {
    if (p == TAppBarPlacement::bpLeft) p = TAppBarPlacement::bpRight;
  });
  bar->SetPlacement(TAppBarPlacement::bpLeft);
  EXPECT_EQ(bar->GetPlacement(), TAppBarPlacement::bpRight);
  EXPECT_EQ(docked, std::vector<TAppBarPlacement>{TAppBarPlacement::bpRight});
  EXPECT_EQ(bar->LastDockingPlace, TAppBarPlacement::bpFloat);
  EXPECT_EQ(WindowRect(form->Handle()), (RECT{992, 0, 1024, 738}));

  // Sent back to the placement in force: nothing changes but the last docking place.
  bar->OnDocking = TAppBarDockingEvent([](TObject*, TAppBarPlacement& p) { p = TAppBarPlacement::bpRight; });
  bar->SetPlacement(TAppBarPlacement::bpTop);
  EXPECT_EQ(bar->GetPlacement(), TAppBarPlacement::bpRight);
  // LastDockingPlace takes right, the placement in force before the call, even though the window
  // did not move.
  EXPECT_EQ(bar->LastDockingPlace, TAppBarPlacement::bpRight);
  EXPECT_EQ(WindowRect(form->Handle()), (RECT{992, 0, 1024, 738}));

  // A handler's value must still be a placement.
  bar->OnDocking = TAppBarDockingEvent([](TObject*, TAppBarPlacement& p) { p = static_cast<TAppBarPlacement>(9); });
  // 9 is not a placement value, so SetPlacement throws EPropertyError after the handler runs, and
  // right stays in force.
  EXPECT_THROW(bar->SetPlacement(TAppBarPlacement::bpLeft), EPropertyError);
  EXPECT_EQ(bar->GetPlacement(), TAppBarPlacement::bpRight);
}

TEST_F(Placement, ARefusedPlacementLeavesTheBarAsItWas) {
  // A handler that hands back no placement, and one that fails: the bar keeps
  // its placement, its last docking place, its edge and its rectangle, and
  // the shell hears nothing.
  const struct {
    const char* name;
    std::function<void(TAppBarPlacement&)> handler;
  } cases[] = {
      {"no placement", [](TAppBarPlacement& p) { p = static_cast<TAppBarPlacement>(9); }},
      {"a failing handler", [](TAppBarPlacement&) { throw std::runtime_error("refused"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TTestAppBar* bar = StartBar();
    const HWND hwnd = form->Handle();
    // Auto-hide is on before docking left, so the bar holds the left auto-hide edge, which a
    // refused change must not release.
    bar->Sliding().Enabled = false;
    bar->SetAutoHide(true);
    bar->SetPlacement(TAppBarPlacement::bpLeft);
    // Bottom is set by hand, so any overwrite by the refused call would show.
    bar->LastDockingPlace = TAppBarPlacement::bpBottom;
    const RECT before = WindowRect(hwnd);
    bar->OnDocking = TAppBarDockingEvent([&](TObject*, TAppBarPlacement& p) { c.handler(p); });
    ClearCalls();
    // Either exception reaches the caller: EPropertyError for the bad value, or the handler's
    // runtime_error.
    EXPECT_ANY_THROW(bar->SetPlacement(TAppBarPlacement::bpTop));
    EXPECT_EQ(bar->GetPlacement(), TAppBarPlacement::bpLeft);
    EXPECT_EQ(bar->LastDockingPlace, TAppBarPlacement::bpBottom);
    EXPECT_EQ(sim::AutoHideBar(ABE_LEFT), hwnd) << "the edge is still held";
    // Not even the four auto-hide queries are sent, so the handler runs before the shell is asked
    // anything.
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(WindowRect(hwnd), before);
    delete form;
  }
}

TEST_F(Placement, WritingThePlacementInForceAppliesItAgain) {
  TTestAppBar* bar = StartBar();
  bar->SetPlacement(TAppBarPlacement::bpLeft);
  bar->LastDockingPlace = TAppBarPlacement::bpBottom;
  const HWND hwnd = form->Handle();
  // The window is moved, shrunk to 50 x 50 and given its caption back, so re-applying the
  // placement must undo all of this.
  SetWindowPos(hwnd, nullptr, 300, 300, 50, 50, SWP_NOZORDER | SWP_NOACTIVATE);
  SetWindowLongPtr(hwnd, GWL_STYLE, static_cast<LONG_PTR>(Style(hwnd) | WS_CAPTION));
  int docking = 0;
  std::vector<TAppBarPlacement> docked;
  bar->OnDocking = TAppBarDockingEvent([&](TObject*, TAppBarPlacement&) { ++docking; });
  bar->OnDocked = TAppBarDockedEvent([&](TObject*, TAppBarPlacement p) { docked.push_back(p); });
  ClearCalls();

  // The same placement skips OnDocking and keeps LastDockingPlace, yet it fires OnDocked and runs
  // the full QUERYPOS and SETPOS sequence that restores the strip and styles.
  bar->SetPlacement(TAppBarPlacement::bpLeft);
  EXPECT_EQ(docking, 0);
  EXPECT_EQ(docked, std::vector<TAppBarPlacement>{TAppBarPlacement::bpLeft});
  EXPECT_EQ(bar->LastDockingPlace, TAppBarPlacement::bpBottom);
  EXPECT_EQ(Sent(), Then(AutoHideEdgeQuestions(), {ABM_QUERYPOS, ABM_SETPOS, ABM_ACTIVATE}));
  EXPECT_EQ(WindowRect(hwnd), (RECT{0, 0, 32, 738}));
  EXPECT_EQ(Style(hwnd) & WS_CAPTION, 0u);
}

TEST_F(Placement, NoPlacementLeavesTheShellWhereTheWindowIs) {
  TTestAppBar* bar = StartBar();
  const HWND hwnd = form->Handle();
  ClearMoves();
  // No placement unregisters the bar with ABM_REMOVE and moves nothing; the window stays at
  // kFloatRect but keeps the docked styles.
  bar->SetPlacement(kNoPlacement);
  EXPECT_EQ(Sent(), Then(AutoHideEdgeQuestions(), {ABM_REMOVE, ABM_ACTIVATE}));
  EXPECT_FALSE(IsRegistered(hwnd));
  EXPECT_FALSE(bar->Shell().Registered());
  EXPECT_EQ(bar->GetPlacement(), kNoPlacement);
  EXPECT_EQ(bar->LastDockingPlace, TAppBarPlacement::bpFloat);
  EXPECT_TRUE(Moves().empty());
  EXPECT_EQ(WindowRect(hwnd), kFloatRect);
  EXPECT_EQ(Style(hwnd) & WS_CAPTION, 0u) << "the docked styles";
  EXPECT_NE(ExStyle(hwnd) & WS_EX_TOOLWINDOW, 0u);

  // 5 is not a placement either, so SetPlacement throws and kNoPlacement stays.
  EXPECT_THROW(bar->SetPlacement(static_cast<TAppBarPlacement>(5)), EPropertyError);
  EXPECT_EQ(bar->GetPlacement(), kNoPlacement);
}

TEST_F(Placement, DockedThicknessKeepsWithinItsLimits) {
  const struct {
    TAppBarPlacement edge;
    // Thickness is clamped into the limits, with the minimum winning over a smaller maximum (450
    // over 400), and then kept between 24 and half the screen. For example, right with 10 in
    // 25..400 gives 1024 - 25 = 999, and bottom at 0xFFFF gives half of 768, so 738 - 384 = 354.
    uint16_t thickness, maximum, minimum;
    RECT docked;
  } cases[] = {
      {TAppBarPlacement::bpLeft, 500, 400, 0, {0, 0, 400, 738}},
      {TAppBarPlacement::bpLeft, 500, 400, 450, {0, 0, 450, 738}},
      {TAppBarPlacement::bpRight, 10, 400, 25, {999, 0, 1024, 738}},
      {TAppBarPlacement::bpTop, 500, 300, 0, {0, 0, 1024, 300}},
      {TAppBarPlacement::bpBottom, 5, 300, 40, {0, 698, 1024, 738}},
      // Never thinner than a person can reach (24), never thicker than half the screen.
      {TAppBarPlacement::bpLeft, 0, 400, 0, {0, 0, 24, 738}},
      {TAppBarPlacement::bpTop, 32, 0, 0, {0, 0, 1024, 24}},
      {TAppBarPlacement::bpRight, 32, 400, 0xFFFF, {512, 0, 1024, 738}},
      {TAppBarPlacement::bpBottom, 0xFFFF, 0xFFFF, 0, {0, 354, 1024, 738}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "edge " << int(c.edge) << ", " << c.thickness << " in " << c.minimum << ".."
                                      << c.maximum);
    TTestAppBar* bar = StartBar();
    TAppBarDocking& docking = bar->Docking();
    // Left and right edges take the width limits; top and bottom take the height limits.
    const bool across = c.edge == TAppBarPlacement::bpLeft || c.edge == TAppBarPlacement::bpRight;
    (across ? docking.MaxWidth : docking.MaxHeight) = c.maximum;
    (across ? docking.MinWidth : docking.MinHeight) = c.minimum;
    if (across)
      docking.SetWidth(c.thickness);
    else
      docking.SetHeight(c.thickness);
    bar->SetPlacement(c.edge);
    EXPECT_EQ(WindowRect(form->Handle()), c.docked);
    RECT untouched{1, 2, 3, 4};
    // For float, CalcDockRect leaves the rectangle as it was given.
    bar->CalcDockRect(TAppBarPlacement::bpFloat, untouched);
    EXPECT_EQ(untouched, (RECT{1, 2, 3, 4}));
    delete form;
  }
}

TEST_F(Placement, AutoHideBarDocksOnTheScreenOrTheWorkAreaWithoutAsking) {
  for (bool dontSlide : {false, true}) {
    SCOPED_TRACE(dontSlide ? "keeping off the taskbar" : "over the taskbar");
    TTestAppBar* bar = StartBar();
    const HWND hwnd = form->Handle();
    bar->DontSlideOnTaskBarWhenAutoHide = dontSlide;
    bar->SetAutoHide(true);
    ClearCalls();
    bar->SetPlacement(TAppBarPlacement::bpBottom);
    // The docked bar's outer side: 738 is the top of the taskbar, 768 the bottom of the screen.
    const int bottom = dontSlide ? 738 : 768;
    // An auto-hide bar claims the edge with SETAUTOHIDEBAR (lParam 1), then sends SETPOS with edge
    // 0 and an empty rectangle, with no QUERYPOS.
    EXPECT_EQ(Sent(), Then(AutoHideEdgeQuestions(), {ABM_SETAUTOHIDEBAR, ABM_SETPOS, ABM_ACTIVATE}))
        << "no ABM_QUERYPOS";
    EXPECT_EQ(Calls()[4].passed.uEdge, static_cast<UINT>(ABE_BOTTOM));
    EXPECT_EQ(Calls()[4].passed.lParam, 1) << "claims the edge";
    EXPECT_EQ(Calls()[5].passed.uEdge, 0u);
    EXPECT_EQ(Calls()[5].passed.rc, (RECT{0, 0, 0, 0})) << "reserves nothing";
    EXPECT_EQ(sim::AutoHideBar(ABE_BOTTOM), hwnd);
    EXPECT_FALSE(Reservation(hwnd));
    // Hidden, only 2 of its 32 pixels show: bottom - 2 to bottom + 30.
    EXPECT_EQ(WindowRect(hwnd), (RECT{0, bottom - 2, 1024, bottom + 30})) << "a new bar docks hidden";
    bar->ShowBar(true);
    // ShowBar brings the whole 32-pixel strip onto the screen.
    EXPECT_EQ(WindowRect(hwnd), (RECT{0, bottom - 32, 1024, bottom}));

    // Applied again, the bar lets go of its edge first and takes it back.
    ClearCalls();
    // Re-applying releases the edge (lParam 0), then claims it again (lParam 1), and the claim's
    // result of 1 reports success.
    bar->RefreshPlacement();
    EXPECT_EQ(Sent(),
              Then(AutoHideEdgeQuestions(), {ABM_SETAUTOHIDEBAR, ABM_SETAUTOHIDEBAR, ABM_SETPOS, ABM_ACTIVATE}));
    EXPECT_EQ(Calls()[4].passed.lParam, 0);
    EXPECT_EQ(Calls()[5].passed.lParam, 1);
    EXPECT_EQ(Calls()[5].result, 1u);
    EXPECT_TRUE(bar->AutoHide());
    delete form;
  }
}

TEST_F(Placement, RefusedAutoHideClaimDocksAnOrdinaryBar) {
  sim::SetTaskbarAutoHide(true);  // the taskbar holds the bottom edge
  TTestAppBar* bar = StartBar();
  const HWND hwnd = form->Handle();
  bar->SetAutoHide(true);
  int unable = 0;
  bar->OnUnableToAutoHide = TNotifyEvent([&](TObject* sender) {
    EXPECT_EQ(sender, bar);
    ++unable;
  });
  ClearCalls();
  // The claim returns 0, OnUnableToAutoHide fires once, and the bar docks as an ordinary bar with
  // QUERYPOS and SETPOS.
  bar->SetPlacement(TAppBarPlacement::bpBottom);
  EXPECT_EQ(unable, 1);
  EXPECT_TRUE(bar->AutoHide()) << "the user's setting stays; the bar hides once the edge lets it";
  EXPECT_EQ(Sent(), Then(AutoHideEdgeQuestions(), {ABM_SETAUTOHIDEBAR, ABM_QUERYPOS, ABM_SETPOS, ABM_ACTIVATE}));
  EXPECT_EQ(Calls()[4].result, 0u);
  // The strip is 32 deep and reaches the screen bottom at 768, and the shell reserves exactly that
  // rectangle.
  EXPECT_EQ(WindowRect(hwnd), (RECT{0, 736, 1024, 768}));
  ASSERT_TRUE(Reservation(hwnd));
  EXPECT_EQ(Reservation(hwnd)->rect, (RECT{0, 736, 1024, 768}));
}

TEST_F(Placement, TrackedFloatingWithADockedPlacementDocksToThePlacement) {
  // A move loop tracks floating while a handler stores a docked placement:
  // the bar takes the stored edge's strip, not a rectangle it never computed.
  TTestAppBar* bar = StartBar();
  // These two lines set up a move loop that is tracking floating, with float as both the drag
  // placement and the placement in force.
  bar->DragPlacement() = TAppBarPlacement::bpFloat;
  bar->PlacementInForce() = TAppBarPlacement::bpFloat;
  // PlacementInForce becomes left and the left strip is reserved, while GetPlacement still reads
  // float, the drag placement.
  bar->SetPlacement(TAppBarPlacement::bpLeft);
  EXPECT_EQ(bar->PlacementInForce(), TAppBarPlacement::bpLeft);
  EXPECT_EQ(bar->GetPlacement(), TAppBarPlacement::bpFloat);
  EXPECT_EQ(WindowRect(form->Handle()), (RECT{0, 0, 32, 738}));
  ASSERT_TRUE(Reservation(form->Handle()));
  EXPECT_EQ(Reservation(form->Handle())->rect, (RECT{0, 0, 32, 738}));
  // Clears the drag placement, leaving the bar with no drag in progress.
  bar->DragPlacement() = kNoPlacement;
}

TEST_F(Placement, ABarThatStopsReservingGivesItsStripToTheBarsBeyondIt) {
  const struct {
    const char* what;
    std::function<void(TTestAppBar&)> leave;
  } cases[] = {
      {"floats", [](TTestAppBar& bar) { bar.SetPlacement(TAppBarPlacement::bpFloat); }},
      {"auto-hides", [](TTestAppBar& bar) { bar.SetAutoHide(true); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TTestAppBar* a = StartBar();
    // StartBar's form is kept under its own name because the second bar's form is built by hand.
    THostForm* first = form;
    a->SetPlacement(TAppBarPlacement::bpLeft);
    auto* other = new THostForm(app.get());
    other->SetBounds(400, 300, 200, 100);
    auto* b = new TTestAppBar(other);
    other->Show();
    // Running the queue once lets the second form and its bar finish starting before the bar is
    // docked.
    sim::RunUntilIdle();
    b->SetPlacement(TAppBarPlacement::bpLeft);
    // The second bar stacks beside the first, at 32 to 64.
    ASSERT_EQ(WindowRect(other->Handle()), (RECT{32, 0, 64, 738})) << "side by side";

    c.leave(*a);
    // Running the queue lets the shell's notifications reach the second bar so that it moves to
    // the edge.
    sim::RunUntilIdle();
    EXPECT_FALSE(Reservation(first->Handle()));
    EXPECT_EQ(WindowRect(other->Handle()), (RECT{0, 0, 32, 738})) << "the other bar moves up to the edge";
    b->SetPlacement(TAppBarPlacement::bpTop);
    EXPECT_EQ(WindowRect(other->Handle()), (RECT{0, 0, 1024, 32})) << "the whole edge is free";
    // Both forms are deleted by hand: the fixture's form variable still points at the first, and
    // nothing else deletes the second.
    delete other;
    delete first;
  }
}

}  // namespace
}  // namespace appbartest
