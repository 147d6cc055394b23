// The bar's reactions to activation, clicks, the auto-hide timer, the shell's
// notifications and the end of the session, driven through the simulated
// desktop's input and shell.
#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "AppBarTestSupport.h"
#include "platform/sim/drivers/InputDriver.h"
#include "platform/sim/drivers/ShellDriver.h"

using namespace appbar;
using namespace appbar::forms;

namespace appbartest {
namespace {

// Each test starts a bar with StartBar and usually a second form. It then drives input, timers and
// shell notices through the simulator and reads the bar's placement, window rectangle and recorded
// shell calls.
class MessageHandling : public AppBarTest {
 protected:
  // A second top-level form, to take the activation away from the bar.
  TForm* OtherForm() {
    auto* other = new TForm(app.get());
    // ClickOther's point, 700, 400, falls inside these 600..800 by 300..450 bounds, so that click
    // activates this form.
    other->SetBounds(600, 300, 200, 150);
    other->Show();
    return other;
  }
  void ClickOther() { sim::Click(700, 400); }
  // A point on the caption of a floating form.
  POINT OnCaption() const {
    RECT client{};
    GetClientRect(form->Handle(), &client);
    POINT origin{0, 0};
    ClientToScreen(form->Handle(), &origin);
    // The client origin in screen coordinates is the top of the client area. Half a caption height
    // above it, halfway across the client width, lies on the caption bar.
    return {origin.x + client.right / 2, origin.y - GetSystemMetrics(SM_CYCAPTION) / 2};
  }
  std::vector<std::string> events;
  void Note(TNotifyEvent& event, const std::string& name) {
    // Assigning replaces the event's previous handler. Every firing appends the name, so tests
    // compare the order of events.
    event = TNotifyEvent([this, name](TObject*) { events.push_back(name); });
  }
};

TEST_F(MessageHandling, ActivationFiresItsEventsAndTellsTheShell) {
  TTestAppBar* bar = StartBar();
  TForm* other = OtherForm();
  Note(bar->OnActivate, "activate");
  Note(bar->OnDeactivate, "deactivate");
  ClearCalls();
  sim::Click(200, 200);  // the bar's client area
  EXPECT_EQ(events, std::vector<std::string>{"activate"});
  ASSERT_FALSE(Sent().empty());
  EXPECT_EQ(Sent().front(), DWORD{ABM_ACTIVATE});
  ClearCalls();
  ClickOther();
  EXPECT_EQ(events, (std::vector<std::string>{"activate", "deactivate"}));
  // Deactivation, like activation, tells the shell with ABM_ACTIVATE alone, so that is the whole
  // list of messages sent after the click on the other form.
  EXPECT_EQ(Sent(), std::vector<DWORD>{ABM_ACTIVATE});
  delete other;
}

TEST_F(MessageHandling, DoubleClickReturnsToTheLastDockingPlace) {
  TTestAppBar* bar = StartBar();
  bar->LastDockingPlace = TAppBarPlacement::bpTop;
  const POINT caption = OnCaption();
  sim::DoubleClick(caption.x, caption.y);
  // The LastDockingPlace set here is where a caption double click sends a floating bar.
  EXPECT_EQ(bar->PlacementInForce(), TAppBarPlacement::bpTop);
  ASSERT_TRUE(Reservation(form->Handle()));

  bar->SetPlacement(TAppBarPlacement::bpFloat);
  // Once OnDblClick has a handler, the double click only fires it and the bar stays floating.
  Note(bar->OnDblClick, "dblclick");
  const POINT again = OnCaption();
  sim::DoubleClick(again.x, again.y);
  EXPECT_EQ(events, std::vector<std::string>{"dblclick"});
  EXPECT_EQ(bar->PlacementInForce(), TAppBarPlacement::bpFloat) << "the handler replaces the re-docking";
}

// A double click on an empty spot of a docked bar floats it, also when both
// clicks wait in the queue until the buttons are up again: the presses are
// then hit-tested as client area and the second arrives as a client double click.
TEST_F(MessageHandling, DoubleClickOnADockedBarFloatsIt) {
  const struct {
    const char* name;
    void (*doubleClick)(int x, int y);
  } cases[] = {
      {"read as it comes", [](int x, int y) { sim::DoubleClick(x, y); }},
      {"read after both clicks",
       [](int x, int y) {
         // The cursor moves first; then two presses and releases wait in the queue and are read
         // together by RunUntilIdle.
         sim::MouseMove(x, y);
         for (int i = 0; i < 2; ++i) {
           sim::QueueMouseDown();
           sim::QueueMouseUp();
         }
         sim::RunUntilIdle();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TTestAppBar* bar = StartBar();
    bar->SetPlacement(TAppBarPlacement::bpLeft);
    // Docking from floating leaves LastDockingPlace at bpFloat. A double click in the 32-pixel
    // strip at 16, 384 therefore returns the bar to floating, without starting a move loop.
    ASSERT_EQ(bar->LastDockingPlace, TAppBarPlacement::bpFloat);
    c.doubleClick(16, 384);
    EXPECT_FALSE(sim::InSizeMoveLoop());
    EXPECT_EQ(bar->PlacementInForce(), TAppBarPlacement::bpFloat);
    delete form;
  }
}

TEST_F(MessageHandling, ClickOnTheFrameFiresOnClick) {
  TTestAppBar* bar = StartBar();
  bar->SetPlacement(TAppBarPlacement::bpLeft);
  Note(bar->OnClick, "click");
  const RECT window = WindowRect(form->Handle());
  // One pixel below the top of the docked window hits the outer border, which fires OnClick rather
  // than starting a resize.
  sim::Click(window.left + 20, window.top + 1);  // the outer border, which does not size
  EXPECT_EQ(events, std::vector<std::string>{"click"});
}

TEST_F(MessageHandling, AutoHideHidesWhenLeftAndShowsOverItsStrip) {
  TTestAppBar* bar = StartBar();
  const HWND hwnd = form->Handle();
  TForm* other = OtherForm();
  bar->Docking().SetWidth(100);
  // With sliding off, hiding and showing each take a single move, so the rectangle can be checked
  // right after each step.
  bar->Sliding().Enabled = false;
  bar->SetAutoHide(true);
  bar->SetPlacement(TAppBarPlacement::bpLeft);
  RECT shown = WindowRect(hwnd);
  RECT hidden = shown;
  // CalcAutoHideRect turns a copy of the docked rectangle into the shown or the hidden one. With a
  // width of 100, the hidden one keeps two pixels on screen, -98 to 2.
  bar->CalcAutoHideRect(true, shown);
  bar->CalcAutoHideRect(false, hidden);
  ASSERT_EQ(WindowRect(hwnd), shown) << "shown since the other form took the activation";

  // Inactive: a tick hides it once the cursor is away.
  sim::MouseMove(90, 300);
  // A wait of 1000 ms lets the auto-hide timer tick. At 90, 300 the cursor is still inside the
  // shown bar, which spans 0 to 100, so nothing hides.
  sim::Wait(1000);
  EXPECT_TRUE(bar->Shown()) << "the cursor is on the bar";
  sim::MouseMove(700, 100);
  sim::Wait(1000);
  EXPECT_FALSE(bar->Shown());
  EXPECT_EQ(WindowRect(hwnd), hidden);

  // x = 1 lies on the two-pixel strip left on screen, and moving there alone brings the bar back,
  // with no wait for a tick.
  sim::MouseMove(1, 300);
  EXPECT_TRUE(bar->Shown()) << "the strip left on screen reveals the bar";
  EXPECT_EQ(WindowRect(hwnd), shown);

  // Active, it stays while the cursor is away, and hides as the activation goes.
  sim::Click(50, 300);
  ASSERT_EQ(GetActiveWindow(), hwnd);
  sim::MouseMove(700, 100);
  sim::Wait(1000);
  EXPECT_TRUE(bar->Shown());
  ClickOther();
  EXPECT_FALSE(bar->Shown()) << "hidden on deactivation";
  EXPECT_EQ(WindowRect(hwnd), hidden);
  delete other;
}

TEST_F(MessageHandling, NearnessIncludesTheLeftAndTopEdgesOfTheZone) {
  // The nearness zone reaches twice the double-click rectangle beyond the shown bar. It counts its
  // left and top lines but not its right and bottom ones. At the right edge the bar starts at 924,
  // so 924 - zoneX keeps it shown and one pixel further left hides it. At the left edge the bar
  // ends at 100, and 100 + zoneX already hides it.
  const int zoneX = 2 * GetSystemMetrics(SM_CXDOUBLECLK);
  const int zoneY = 2 * GetSystemMetrics(SM_CYDOUBLECLK);
  // The bar's shown rectangle at the right and bottom edges of 1024 x 768.
  const struct {
    TAppBarPlacement edge;
    POINT inside;
    POINT outside;
  } cases[] = {
      {TAppBarPlacement::bpRight, {924 - zoneX, 300}, {924 - zoneX - 1, 300}},
      {TAppBarPlacement::bpBottom, {500, 668 - zoneY}, {500, 668 - zoneY - 1}},
      {TAppBarPlacement::bpLeft, {100 + zoneX - 1, 300}, {100 + zoneX, 300}},
      {TAppBarPlacement::bpTop, {500, 100 + zoneY - 1}, {500, 100 + zoneY}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "edge " << int(c.edge));
    TTestAppBar* bar = StartBar();
    TForm* other = OtherForm();
    other->SetBounds(400, 300, 100, 100);
    bar->Docking().SetWidth(100);
    bar->Docking().SetHeight(100);
    bar->Sliding().Enabled = false;
    bar->SetAutoHide(true);
    bar->SetPlacement(c.edge);
    // 450, 350 lies inside the other form, moved to 400, 300 at 100 x 100. Its activation hides
    // the bar, so ShowBar brings the bar back before the cursor is tested.
    sim::Click(450, 350);  // the other form takes the activation
    bar->ShowBar(true);
    sim::MouseMove(c.inside.x, c.inside.y);
    sim::Wait(1000);
    EXPECT_TRUE(bar->Shown());
    sim::MouseMove(c.outside.x, c.outside.y);
    sim::Wait(1000);
    EXPECT_FALSE(bar->Shown());
    delete other;
    delete form;
  }
}

TEST_F(MessageHandling, AnotherBarsMoveReappliesTheDockedPlacement) {
  TTestAppBar* bar = StartBar();
  TForm* other = OtherForm();
  Note(bar->OnOtherAppBarPosChanged, "poschanged");
  bar->SetPlacement(TAppBarPlacement::bpTop);
  // A second window registers with the shell and docks left, as another application's bar would.
  // The ABM_SETPOS below moves it, and the bar hears of that.
  APPBARDATA data{};
  data.cbSize = sizeof(data);
  data.hWnd = other->Handle();
  data.uCallbackMessage = WM_USER;
  ASSERT_TRUE(SHAppBarMessage(ABM_NEW, &data));
  data.uEdge = ABE_LEFT;
  data.rc = RECT{0, 0, 50, 768};
  SHAppBarMessage(ABM_QUERYPOS, &data);
  ClearCalls();
  SHAppBarMessage(ABM_SETPOS, &data);
  sim::RunUntilIdle();
  EXPECT_EQ(events, std::vector<std::string>{"poschanged"});
  std::vector<DWORD> ours;
  for (const sim::AppBarCall& call : Calls()) {
    // Only calls made for the bar's own window count, with ABM_WINDOWPOSCHANGED set aside. An
    // ABM_SETPOS among them shows the docked placement was applied again.
    if (call.passed.hWnd == form->Handle() && call.message != ABM_WINDOWPOSCHANGED) ours.push_back(call.message);
  }
  EXPECT_NE(std::find(ours.begin(), ours.end(), DWORD{ABM_SETPOS}), ours.end()) << "placement applied again";

  // Floating or auto-hiding, the bar only hears of it.
  events.clear();
  bar->SetPlacement(TAppBarPlacement::bpFloat);
  ClearCalls();
  data.rc = RECT{0, 0, 60, 768};
  SHAppBarMessage(ABM_SETPOS, &data);
  sim::RunUntilIdle();
  EXPECT_EQ(events, std::vector<std::string>{"poschanged"});
  for (const sim::AppBarCall& call : Calls()) {
    if (call.passed.hWnd == form->Handle()) {
      EXPECT_NE(call.message, DWORD{ABM_SETPOS});
    }
  }
  // The other window is taken off the shell before it is deleted.
  SHAppBarMessage(ABM_REMOVE, &data);
  delete other;
}

TEST_F(MessageHandling, AFullScreenAppSendsTheBarToTheBottomAndBack) {
  TTestAppBar* bar = StartBar();
  const HWND hwnd = form->Handle();
  TForm* other = OtherForm();
  bar->SetPlacement(TAppBarPlacement::bpTop);
  std::vector<bool> opened;
  bar->OnFullScreenApp = TAppBarFullScreenAppEvent([&](TObject* sender, bool open) {
    EXPECT_EQ(sender, bar);
    opened.push_back(open);
  });
  // The other form is made foreground first. A full-screen notice that arrives while the bar is
  // foreground leaves the bar untouched, as the last part of the test shows.
  ClickOther();
  ASSERT_NE(GetForegroundWindow(), hwnd);
  ClearCalls();
  sim::NotifyFullScreenApp(true);
  sim::RunUntilIdle();
  EXPECT_EQ(opened, std::vector<bool>{true});
  // The bar goes to the bottom of the top-level order, loses WS_EX_TOPMOST and re-applies its
  // docked placement. When the full-screen application closes, the bar returns to the top-most
  // band.
  EXPECT_EQ(sim::TopLevelWindows().back(), hwnd) << "at the bottom";
  EXPECT_EQ(ExStyle(hwnd) & WS_EX_TOPMOST, 0u);
  const std::vector<DWORD> sent = Sent();
  EXPECT_NE(std::find(sent.begin(), sent.end(), DWORD{ABM_SETPOS}), sent.end()) << "placement re-applied";
  sim::NotifyFullScreenApp(false);
  sim::RunUntilIdle();
  EXPECT_EQ(opened, (std::vector<bool>{true, false}));
  EXPECT_NE(ExStyle(hwnd) & WS_EX_TOPMOST, 0u) << "back in the always-on-top band";

  // While the bar is the foreground window it is the full-screen one's business.
  sim::Click(200, 10);
  ASSERT_EQ(GetForegroundWindow(), hwnd);
  sim::NotifyFullScreenApp(true);
  sim::RunUntilIdle();
  EXPECT_EQ(opened.size(), 2u);
  EXPECT_NE(ExStyle(hwnd) & WS_EX_TOPMOST, 0u);
  delete other;
}

TEST_F(MessageHandling, AFullScreenAppLeavesAlwaysOnTopAsTheUserSetIt) {
  // What AlwaysOnTop reads while the full-screen application is open, after
  // an optional change then, and the band the bar returns to when it closes.
  const struct {
    const char* name;
    bool before;
    std::optional<bool> changedTo;
    bool after;
  } cases[] = {
      {"on top, left alone", true, std::nullopt, true},
      {"not on top, left alone", false, std::nullopt, false},
      {"switched off meanwhile", true, false, false},
      {"switched on meanwhile", false, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TTestAppBar* bar = StartBar();
    const HWND hwnd = form->Handle();
    TForm* other = OtherForm();
    // The full-screen application demotes the bar without changing AlwaysOnTop. A change made
    // meanwhile is only recorded. On closing, the band follows AlwaysOnTop as it then reads, even
    // with the bar in front.
    bar->SetAlwaysOnTop(c.before);
    ClickOther();
    sim::NotifyFullScreenApp(true);
    sim::RunUntilIdle();
    EXPECT_EQ(sim::TopLevelWindows().back(), hwnd) << "at the bottom";
    EXPECT_EQ(bar->AlwaysOnTop(), c.before) << "the demotion is not the user's";
    if (c.changedTo) {
      bar->SetAlwaysOnTop(*c.changedTo);
      EXPECT_EQ(bar->AlwaysOnTop(), *c.changedTo);
      EXPECT_EQ(ExStyle(hwnd) & WS_EX_TOPMOST, 0u) << "nothing covers the full-screen application";
      EXPECT_EQ(sim::TopLevelWindows().back(), hwnd);
    }
    // Closed while the bar is in front: the demotion is undone all the same.
    sim::Click(200, 200);
    ASSERT_EQ(GetForegroundWindow(), hwnd);
    sim::NotifyFullScreenApp(false);
    sim::RunUntilIdle();
    EXPECT_EQ(bar->AlwaysOnTop(), c.after);
    EXPECT_EQ((ExStyle(hwnd) & WS_EX_TOPMOST) != 0, c.after);
    delete other;
    delete form;
  }
}

TEST_F(MessageHandling, WindowArrangeFiresItsEvent) {
  TTestAppBar* bar = StartBar();
  std::vector<bool> beginnings;
  bar->OnWindowArrange = TAppBarWindowArrangeEvent([&](TObject*, bool beginning) { beginnings.push_back(beginning); });
  sim::NotifyWindowArrange(true);
  sim::RunUntilIdle();
  sim::NotifyWindowArrange(false);
  sim::RunUntilIdle();
  EXPECT_EQ(beginnings, (std::vector<bool>{true, false}));
}

TEST_F(MessageHandling, LosingTheFocusKeepsThePositionOnce) {
  StartBar();
  const HWND hwnd = form->Handle();
  SetFocus(hwnd);
  TForm* other = OtherForm();
  ClickOther();
  const RECT before = WindowRect(hwnd);
  // The first move after the bar lost the focus is refused, and the window stays where it was. The
  // second, identical move goes through: 300 x 300 at 10, 20.
  SetWindowPos(hwnd, nullptr, 10, 20, 300, 300, SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(WindowRect(hwnd), before);
  SetWindowPos(hwnd, nullptr, 10, 20, 300, 300, SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(WindowRect(hwnd), (RECT{10, 20, 310, 320}));
  delete other;
}

TEST_F(MessageHandling, TheBarsOwnMovesPassAfterItLostTheFocus) {
  // A bar docked left, auto-hiding and hidden, that lost the focus to another
  // form: each of its own moves still takes it where it means to go.
  const struct {
    const char* name;
    bool sliding;
    bool fullDrag;
    std::function<void(TTestAppBar&)> move;
    RECT expected;
  } cases[] = {
      {"unhide under the mouse, sliding off", false, true, [](TTestAppBar&) { sim::MouseMove(1, 300); },
       RECT{0, 0, 100, 768}},
      {"unhide under the mouse, outline dragging", true, false, [](TTestAppBar&) { sim::MouseMove(1, 300); },
       RECT{0, 0, 100, 768}},
      {"ShowBar", false, true, [](TTestAppBar& bar) { bar.ShowBar(true); }, RECT{0, 0, 100, 768}},
      {"a dock from the menu", false, true, [](TTestAppBar& bar) { bar.SetPlacement(TAppBarPlacement::bpTop); },
       RECT{0, -30, 1024, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TTestAppBar* bar = StartBar();
    const HWND hwnd = form->Handle();
    TForm* other = OtherForm();
    bar->Docking().SetWidth(100);
    bar->Sliding().Enabled = c.sliding;
    // Full-window dragging is switched off in one case and set back to on at the end of each
    // iteration, so later cases start with it on.
    sim::SetDragFullWindows(c.fullDrag);
    bar->SetAutoHide(true);
    bar->SetPlacement(TAppBarPlacement::bpLeft);
    SetFocus(hwnd);
    ClickOther();  // deactivated, the bar hides, then loses the focus
    ASSERT_FALSE(bar->Shown());
    // Hidden at the left and 100 wide, the bar keeps two pixels on screen. Docked at the top, with
    // a height of 32, it keeps the same two: -30 to 2.
    ASSERT_EQ(WindowRect(hwnd), (RECT{-98, 0, 2, 768}));
    c.move(*bar);
    EXPECT_EQ(WindowRect(hwnd), c.expected);
    sim::SetDragFullWindows(true);
    delete other;
    delete form;
  }
}

TEST_F(MessageHandling, ADockedMainFormRefusesToMinimiseThroughTheApplication) {
  TTestAppBar* bar = StartBar();
  bar->SetPlacement(TAppBarPlacement::bpLeft);
  // The minimise command sent to the application's window answers 1 and is dropped while the main
  // form is docked. When the form floats, the same command minimises the application and hides the
  // form.
  EXPECT_EQ(SendMessage(app->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0), 1);
  EXPECT_FALSE(IsIconic(app->Handle()));
  EXPECT_TRUE(IsWindowVisible(form->Handle()));
  bar->SetPlacement(TAppBarPlacement::bpFloat);
  SendMessage(app->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_TRUE(IsIconic(app->Handle())) << "a floating one minimises";
  EXPECT_FALSE(IsWindowVisible(form->Handle()));
}

TEST_F(MessageHandling, OnlyTheSessionsEndOrTheWindowsDestructionUnregister) {
  // The form's and the application's window each hear of a log-off; the
  // question alone never takes the bar off the shell.
  const struct {
    const char* name;
    bool toForm;
    bool ends;
  } cases[] = {{"form, cancelled", true, false},
               {"form, ended", true, true},
               {"application, cancelled", false, false},
               {"application, ended", false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TTestAppBar* bar = StartBar();
    const HWND hwnd = form->Handle();
    bar->SetPlacement(TAppBarPlacement::bpTop);
    const HWND target = c.toForm ? hwnd : app->Handle();
    // WM_QUERYENDSESSION is answered TRUE and leaves the bar registered. Only WM_ENDSESSION with
    // wParam TRUE takes the bar off the shell, whether the form's window or the application's
    // window hears it.
    EXPECT_EQ(SendMessage(target, WM_QUERYENDSESSION, 0, 0), TRUE);
    EXPECT_TRUE(IsRegistered(hwnd)) << "only a question";
    EXPECT_TRUE(bar->Shell().Registered());
    SendMessage(target, WM_ENDSESSION, c.ends ? TRUE : FALSE, 0);
    EXPECT_EQ(IsRegistered(hwnd), !c.ends);
    EXPECT_EQ(bar->Shell().Registered(), !c.ends);
    // The application asks its loop to end with the session; this test's loop goes on.
    MSG quit;
    // PeekMessage with PM_REMOVE takes out a WM_QUIT if one is queued; in the cancelled cases
    // there is none, and nothing happens.
    PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    delete form;
  }

  TTestAppBar* bar = StartBar();
  bar->SetPlacement(TAppBarPlacement::bpTop);
  const HWND last = form->Handle();
  // Destroying the window, with no session message at all, also unregisters the bar.
  DestroyWindow(last);
  EXPECT_FALSE(IsRegistered(last));
  EXPECT_FALSE(bar->Shell().Registered());
}

TEST_F(MessageHandling, AfterACancelledLogOffTheBarStillReservesItsStripAndAutoHides) {
  TTestAppBar* bar = StartBar();
  const HWND hwnd = form->Handle();
  TForm* other = OtherForm();
  bar->Sliding().Enabled = false;
  bar->SetPlacement(TAppBarPlacement::bpTop);
  // After the cancelled log-off the 32-pixel strip is still reserved, and the work area still
  // starts below it at 32.
  EXPECT_FALSE(sim::LogOff(true));
  ASSERT_TRUE(Reservation(hwnd));
  EXPECT_EQ(Reservation(hwnd)->rect, (RECT{0, 0, 1024, 32}));
  EXPECT_EQ(WorkArea(), (RECT{0, 32, 1024, 738}));

  bar->SetAutoHide(true);
  // Auto-hide then makes the bar the shell's auto-hide bar for the top edge, and a timer tick with
  // the cursor away hides it to -30..2.
  EXPECT_EQ(sim::AutoHideBar(ABE_TOP), hwnd);
  ClickOther();
  sim::MouseMove(700, 500);
  sim::Wait(1000);
  EXPECT_FALSE(bar->Shown());
  EXPECT_EQ(WindowRect(hwnd), (RECT{0, -30, 1024, 2}));
  delete other;
}

TEST_F(MessageHandling, AFailureAtATimerTickReachesTheApplicationAndTheNextTickTriesAgain) {
  TTestAppBar* bar = StartBar();
  TForm* other = OtherForm();
  bar->Sliding().Enabled = false;
  bar->SetAutoHide(true);
  bar->SetPlacement(TAppBarPlacement::bpLeft);
  ASSERT_TRUE(bar->Shown());
  bool fail = true;
  // OnHiding throws while fail is set. The exception goes to the application's handler and the bar
  // stays shown. The next tick, with fail cleared, hides it.
  bar->OnHiding = TAppBarHidingEvent([&](TObject*, bool&) {
    if (fail) throw std::runtime_error("refused");
  });
  sim::MouseMove(700, 100);
  sim::Wait(1000);
  EXPECT_EQ(failures, std::vector<std::string>{"refused"});
  EXPECT_TRUE(bar->Shown());
  failures.clear();
  fail = false;
  sim::Wait(1000);
  EXPECT_FALSE(bar->Shown());
  delete other;
}

TEST_F(MessageHandling, InDesignModeTheFormsMessagesPassUntouched) {
  NewForm();
  form->EnterDesignMode();
  auto* bar = new TTestAppBar(form);
  bar->LastDockingPlace = TAppBarPlacement::bpTop;
  Note(bar->OnActivate, "activate");
  form->Show();
  sim::RunUntilIdle();
  // In design mode the caption double click and the activation are sent straight to the form. The
  // bar neither docks at LastDockingPlace nor fires OnActivate.
  SendMessage(form->Handle(), WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
  SendMessage(form->Handle(), WM_ACTIVATE, WA_ACTIVE, 0);
  EXPECT_EQ(bar->PlacementInForce(), TAppBarPlacement::bpFloat);
  EXPECT_TRUE(events.empty());
}

TEST_F(MessageHandling, TheConstructionsMoveLoopAppliesThePlacementOnceTheLoopRuns) {
  NewForm();
  auto* bar = new TTestAppBar(form);
  Note(bar->OnExitSizeMove, "exitsizemove");
  // As stored properties set it, without applying it.
  bar->PlacementInForce() = TAppBarPlacement::bpLeft;
  // Setting PlacementInForce through its reference reserves nothing at once. The move loop started
  // at construction runs under RunUntilIdle, fires OnExitSizeMove once and applies the left
  // placement.
  EXPECT_FALSE(Reservation(form->Handle()));
  sim::RunUntilIdle();
  EXPECT_EQ(events, std::vector<std::string>{"exitsizemove"});
  ASSERT_TRUE(Reservation(form->Handle()));
  EXPECT_EQ(Reservation(form->Handle())->edge, static_cast<UINT>(ABE_LEFT));
  EXPECT_EQ(WindowRect(form->Handle()), Reservation(form->Handle())->rect);
}

}  // namespace
}  // namespace appbartest
