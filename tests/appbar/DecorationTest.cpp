/*
 * Checks how a bar decorates its form's window for each placement: the caption, the system menu
 * and the tool-window and modal-frame extended styles, by border style and TitleBar setting. It
 * also checks that outline dragging holds style changes back, that TitleBar only re-frames the
 * window, and that the taskbar button follows TaskIcon, placement and whether the main form has
 * been shown. The last tests read AlwaysOnTop from the window's topmost state, including a
 * simulated Wine rule that keeps owned windows topmost. Each test reads the window through the
 * Style and ExStyle helpers. Looped cases delete the form so each case begins with its own.
 */
#include <stdexcept>

#include "AppBarTestSupport.h"

using namespace appbar;
using namespace appbar::forms;

namespace appbartest {
namespace {

using Decoration = AppBarTest;

// Both bits that docking adds; masking with the pair and comparing to the pair requires both, not
// just one.
constexpr DWORD kDockedExStyles = WS_EX_TOOLWINDOW | WS_EX_DLGMODALFRAME;

// WS_CAPTION is WS_BORDER together with WS_DLGFRAME, so a thin border alone does not count as a
// caption.
bool HasCaption(HWND hwnd) { return (Style(hwnd) & WS_CAPTION) == WS_CAPTION; }

TEST_F(Decoration, PlacementStylesFollowTitleBarAndBorderStyle) {
  // TitleBar is written while floating, then the bar docks and floats again.
  const struct {
    TFormBorderStyle border;
    TAppBarShowBehavior titleBar;
    // Expected results: a caption while docked at the top, a caption once floating again, and
    // WS_EX_TOOLWINDOW once floating. Only the two tool-window border styles keep the tool-window
    // bit when floating, and bsNone never gets a caption.
    bool captionDocked;
    bool captionFloating;
    bool toolWindowFloating;
  } cases[] = {
      {TFormBorderStyle::bsSizeable, TAppBarShowBehavior::sbOnFloat, false, true, false},
      {TFormBorderStyle::bsSizeable, TAppBarShowBehavior::sbShowAlways, true, true, false},
      {TFormBorderStyle::bsSizeable, TAppBarShowBehavior::sbHideAlways, false, false, false},
      {TFormBorderStyle::bsNone, TAppBarShowBehavior::sbOnFloat, false, false, false},
      {TFormBorderStyle::bsNone, TAppBarShowBehavior::sbShowAlways, false, false, false},
      {TFormBorderStyle::bsNone, TAppBarShowBehavior::sbHideAlways, false, false, false},
      {TFormBorderStyle::bsToolWindow, TAppBarShowBehavior::sbOnFloat, false, true, true},
      {TFormBorderStyle::bsToolWindow, TAppBarShowBehavior::sbShowAlways, true, true, true},
      {TFormBorderStyle::bsToolWindow, TAppBarShowBehavior::sbHideAlways, false, false, true},
      {TFormBorderStyle::bsSizeToolWin, TAppBarShowBehavior::sbOnFloat, false, true, true},
      {TFormBorderStyle::bsSizeToolWin, TAppBarShowBehavior::sbShowAlways, true, true, true},
      {TFormBorderStyle::bsSizeToolWin, TAppBarShowBehavior::sbHideAlways, false, false, true},
  };
  for (const auto& c : cases) {
    // Names the failing row, since all twelve rows run inside one test.
    SCOPED_TRACE(::testing::Message() << "border style " << int(c.border) << ", title bar " << int(c.titleBar));
    TTestAppBar* bar = StartBar([&](THostForm& f) { f.SetBorderStyle(c.border); });
    const HWND hwnd = form->Handle();
    // Written before any placement call, so the setting has to be remembered and applied at each
    // later dock and float.
    bar->SetTitleBar(c.titleBar);

    bar->SetPlacement(TAppBarPlacement::bpTop);
    EXPECT_EQ(HasCaption(hwnd), c.captionDocked);
    // Docking adds both extended bits whatever the border style or title bar setting.
    EXPECT_EQ(ExStyle(hwnd) & kDockedExStyles, kDockedExStyles);

    bar->SetPlacement(TAppBarPlacement::bpFloat);
    EXPECT_EQ(HasCaption(hwnd), c.captionFloating);
    // Floating gives a system menu in every row, even for bsNone without a caption.
    EXPECT_NE(Style(hwnd) & WS_SYSMENU, 0u);
    EXPECT_EQ((ExStyle(hwnd) & WS_EX_TOOLWINDOW) != 0, c.toolWindowFloating);
    EXPECT_NE(ExStyle(hwnd) & WS_EX_DLGMODALFRAME, 0u) << "kept once docking added it";
    // Ends this row's bar and window so the next StartBar builds a fresh one.
    delete form;
  }
}

TEST_F(Decoration, OutlineDraggingKeepsTheStylesUntilTheDragEnds) {
  TTestAppBar* bar = StartBar();
  const HWND hwnd = form->Handle();
  const DWORD style = Style(hwnd);
  const DWORD exStyle = ExStyle(hwnd);
  // With outline dragging, the window is not moved live, so its styles must not change mid-drag.
  sim::SetDragFullWindows(false);
  // The first argument marks a drag in progress; with outline dragging nothing changes yet.
  bar->ApplyPlacementStyles(true, TAppBarPlacement::bpLeft);
  EXPECT_EQ(Style(hwnd), style);
  EXPECT_EQ(ExStyle(hwnd), exStyle);
  // Once the drag ends, the docked styles for the left edge arrive.
  bar->ApplyPlacementStyles(false, TAppBarPlacement::bpLeft);
  EXPECT_FALSE(HasCaption(hwnd));
  EXPECT_EQ(ExStyle(hwnd) & kDockedExStyles, kDockedExStyles);

  sim::SetDragFullWindows(true);
  // With full-window dragging, the floating styles apply during the drag itself.
  bar->ApplyPlacementStyles(true, TAppBarPlacement::bpFloat);
  EXPECT_TRUE(HasCaption(hwnd));
  EXPECT_EQ(ExStyle(hwnd) & WS_EX_TOOLWINDOW, 0u);
}

TEST_F(Decoration, TitleBarChangesOnlyTheCaptionAtOnce) {
  const struct {
    TAppBarPlacement placement;
    TAppBarShowBehavior value;
    // Expected caption after the write; sbOnFloat yields a caption only at bpFloat.
    bool caption;
  } cases[] = {
      {TAppBarPlacement::bpFloat, TAppBarShowBehavior::sbHideAlways, false},
      {TAppBarPlacement::bpFloat, TAppBarShowBehavior::sbShowAlways, true},
      {TAppBarPlacement::bpLeft, TAppBarShowBehavior::sbShowAlways, true},
      {TAppBarPlacement::bpLeft, TAppBarShowBehavior::sbHideAlways, false},
      {TAppBarPlacement::bpFloat, TAppBarShowBehavior::sbOnFloat, true},
      {TAppBarPlacement::bpLeft, TAppBarShowBehavior::sbOnFloat, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "placement " << int(c.placement) << ", title bar " << int(c.value));
    TTestAppBar* bar = StartBar();
    const HWND hwnd = form->Handle();
    // Start from another value, so each write is a change.
    bar->SetTitleBar(c.value == TAppBarShowBehavior::sbOnFloat
                         ? (c.placement == TAppBarPlacement::bpFloat ? TAppBarShowBehavior::sbHideAlways
                                                                     : TAppBarShowBehavior::sbShowAlways)
                         : TAppBarShowBehavior::sbOnFloat);
    // For example, sbOnFloat at bpLeft first writes sbShowAlways, so docking left shows a caption
    // that the later write must remove.
    bar->SetPlacement(c.placement);
    const RECT rect = WindowRect(hwnd);
    const DWORD exStyle = ExStyle(hwnd);
    // Both logs are emptied so the checks below see only what SetTitleBar itself caused.
    ClearCalls();
    ClearDelivered();

    bar->SetTitleBar(c.value);
    EXPECT_EQ(HasCaption(hwnd), c.caption);
    // Only the caption may change; the extended styles and the window rectangle stay as placed.
    EXPECT_EQ(ExStyle(hwnd), exStyle);
    EXPECT_EQ(WindowRect(hwnd), rect);
    EXPECT_EQ(Delivered(WM_WINDOWPOSCHANGED).size(), 1u) << "re-framed at once";
    EXPECT_TRUE(Sent().empty()) << "the placement is not applied again";

    ClearDelivered();
    // Writing the same value again must cause no re-frame at all.
    bar->SetTitleBar(c.value);
    EXPECT_TRUE(Delivered(WM_WINDOWPOSCHANGED).empty()) << "the same value changes nothing";
    delete form;
  }
}

TEST_F(Decoration, TaskbarButtonFollowsTaskIconAndPlacement) {
  const struct {
    TAppBarShowBehavior taskIcon;
    bool floating;
    bool docked;
  } cases[] = {{TAppBarShowBehavior::sbOnFloat, true, false},
               {TAppBarShowBehavior::sbShowAlways, true, true},
               {TAppBarShowBehavior::sbHideAlways, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "task icon " << int(c.taskIcon));
    TTestAppBar* bar = StartBar();
    bar->SetTaskIcon(c.taskIcon);
    EXPECT_EQ(HasTaskbarButton(), c.floating);
    bar->SetPlacement(TAppBarPlacement::bpBottom);
    EXPECT_EQ(HasTaskbarButton(), c.docked);
    bar->SetPlacement(TAppBarPlacement::bpFloat);
    EXPECT_EQ(HasTaskbarButton(), c.floating);
    ClearCalls();
    // Writing an unchanged TaskIcon must not reapply the placement, so no calls are recorded.
    bar->SetTaskIcon(c.taskIcon);
    EXPECT_TRUE(Calls().empty()) << "the same value does not apply the placement again";
    delete form;
  }
}

TEST_F(Decoration, TaskbarButtonIsLeftAloneUntilTheMainFormShows) {
  NewForm();
  auto* bar = new TTestAppBar(form);
  // The application's window is shown, so it has a taskbar button of its own.
  ShowWindow(app->Handle(), SW_SHOW);
  // The form has not been shown yet, so docking it must not take that button away.
  bar->SetPlacement(TAppBarPlacement::bpLeft);
  EXPECT_TRUE(HasTaskbarButton());

  // Any bar of the program decides for the application's one button.
  form->Show();
  auto* other = new THostForm(app.get());
  other->SetBounds(400, 300, 200, 100);
  auto* otherBar = new TTestAppBar(other);
  other->Show();
  // sbShowAlways keeps the application's button while the other bar floats and when it docks
  // right; sbHideAlways then removes it.
  otherBar->SetTaskIcon(TAppBarShowBehavior::sbShowAlways);
  EXPECT_TRUE(HasTaskbarButton());
  otherBar->SetPlacement(TAppBarPlacement::bpRight);
  EXPECT_TRUE(HasTaskbarButton());
  otherBar->SetTaskIcon(TAppBarShowBehavior::sbHideAlways);
  EXPECT_FALSE(HasTaskbarButton());
}

TEST_F(Decoration, AlwaysOnTopIsTheWindowsTopmostState) {
  TTestAppBar* bar = StartBar();
  const HWND hwnd = form->Handle();
  // A started bar is topmost by default.
  EXPECT_TRUE(bar->AlwaysOnTop());
  bar->SetAlwaysOnTop(false);
  EXPECT_EQ(ExStyle(hwnd) & WS_EX_TOPMOST, 0u);
  EXPECT_FALSE(bar->AlwaysOnTop());
  SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // The getter reads WS_EX_TOPMOST from the window, so a z-order change made outside the bar shows
  // up at once.
  EXPECT_TRUE(bar->AlwaysOnTop()) << "read from the window";
  bar->SetPlacement(TAppBarPlacement::bpLeft);
  EXPECT_NE(ExStyle(hwnd) & WS_EX_TOPMOST, 0u) << "placing keeps the z-order";
}

TEST_F(Decoration, UntickedAlwaysOnTopLeavesTheBandUnderWine) {
  // Wine keeps an owned window right above its owner; the form's owner, the
  // application's hidden window, lies right below the topmost band, so asked
  // out of the band the form would stay in it, and the bar would read and
  // save "always on top" after the user unticked it.
  sim::SetOwnedWindowsStayTopmost(true);
  TTestAppBar* bar = StartBar();
  const HWND hwnd = form->Handle();
  const HWND owner = GetWindow(hwnd, GW_OWNER);
  ASSERT_NE(owner, nullptr) << "the form is owned by the application's window";
  // Preconditions for the Wine case: without an owner directly beneath, this test would not
  // exercise it.
  ASSERT_EQ(GetWindow(hwnd, GW_HWNDNEXT), owner) << "the owner lies right below the form";
  ASSERT_TRUE(bar->AlwaysOnTop());
  int changes = 0;
  sim::SetMessageSpy([&](HWND to, UINT message, WPARAM, LPARAM) {
    // More than eight position changes means calls nesting without end; throwing ends the test
    // instead of hanging.
    if (to == hwnd && message == WM_WINDOWPOSCHANGING && ++changes > 8) throw std::runtime_error("nested SetWindowPos");
  });
  bar->SetAlwaysOnTop(false);
  sim::SetMessageSpy({});
  // Asked out, kept in by the window manager, asked once more with the owner
  // at the bottom: as Wine's trace shows it.
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(GetWindow(owner, GW_HWNDNEXT), nullptr) << "the owner went to the bottom";
  EXPECT_EQ(ExStyle(hwnd) & WS_EX_TOPMOST, 0u);
  EXPECT_FALSE(bar->AlwaysOnTop());
  bar->SetAlwaysOnTop(true);
  EXPECT_NE(ExStyle(hwnd) & WS_EX_TOPMOST, 0u);
  EXPECT_TRUE(bar->AlwaysOnTop());
  // No failure was recorded by the fixture during any of these steps.
  EXPECT_TRUE(failures.empty());
}

TEST_F(Decoration, ChangingAlwaysOnTopAsksTheWindowManagerOnce) {
  // Wine may leave an owned window topmost when asked to take it out; the
  // bar must not take that for a change to follow.
  for (const bool ownedStayTopmost : {false, true}) {
    SCOPED_TRACE(ownedStayTopmost ? "owned windows stay topmost" : "owned windows follow");
    sim::SetOwnedWindowsStayTopmost(ownedStayTopmost);
    TTestAppBar* bar = StartBar();
    const HWND hwnd = form->Handle();
    int changes = 0;
    sim::SetMessageSpy([&](HWND to, UINT message, WPARAM, LPARAM) {
      if (to != hwnd || message != WM_WINDOWPOSCHANGING) return;
      // Calls that nest without end are cut short, as Wine's nesting limit does.
      if (++changes > 8) throw std::runtime_error("nested SetWindowPos");
    });
    // False first takes the window out of the band, then true puts it back; the counter restarts
    // for each write.
    for (const bool value : {false, true}) {
      changes = 0;
      bar->SetAlwaysOnTop(value);
      // Taken out of the band, the window is asked back into it.
      EXPECT_EQ(changes, 1) << "AlwaysOnTop := " << value;
    }
    sim::SetMessageSpy({});
    EXPECT_TRUE(failures.empty());
    // Frees this mode's form before the next StartBar.
    delete form;
  }
}

}  // namespace
}  // namespace appbartest
