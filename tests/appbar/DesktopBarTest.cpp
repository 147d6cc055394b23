// appbar::DesktopBar in a program with no form and no application object: a
// window the program made itself docks, hides, slides, is dragged and sized,
// follows monitors, DPI and the shell, keeps its settings where TAppBar keeps
// them, and is given back as it was found.
#include "AppBar/DesktopBar.h"

#include <optional>
#include <string>
#include <vector>

#include "AppBarTestSupport.h"
#include "platform/sim/drivers/InputDriver.h"

using namespace appbar;
using namespace appbar::forms;

namespace appbartest {
namespace {

using appbar::DesktopBar;
using appbar::Placement;

// Reset in SetUp, so the first WM_USER in each test answers 1.
int ownSaw = 0;  // WM_USER messages the window's own procedure answered

LRESULT CALLBACK OwnProcedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Returns the new count, so SendMessage shows whether this procedure, not another one, answered.
  if (msg == WM_USER) return ++ownSaw;
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

class DesktopBarTest : public ::testing::Test {
 protected:
  static constexpr RECT kFloatRect{100, 100, 300, 250};
  static constexpr RECT kScreen{0, 0, 1024, 768};
  // 768 minus 30 gives the 738 used as the bottom in the expected rectangles below.
  static constexpr RECT kWorkArea{0, 0, 1024, 738};  // the taskbar takes the bottom 30 pixels

  void SetUp() override {
    sim::ResetDesktop();
    // Settings go to a fresh registry file and scratch folders, so no test sees another's stored
    // values.
    sim::UseRegistryFile({});
    scratch_ = std::make_unique<ScratchFolder>();
    sim::UseWindowsDirectory(scratch_->path() / "windows");
    sim::UseAppDataDirectory(scratch_->path() / "appdata");
    // Zero minimum track sizes keep the simulated system from enlarging the narrow sizes the tests
    // expect.
    sim::SetSystemMetric(SM_CXMINTRACK, 0);
    sim::SetSystemMetric(SM_CYMINTRACK, 0);
    ownSaw = 0;
  }
  void TearDown() override {
    for (HWND hwnd : windows_)
      if (IsWindow(hwnd)) DestroyWindow(hwnd);
    sim::ResetDesktop();
  }

  // A visible, captioned window of the program's own class at `rect`.
  HWND NewWindow(RECT rect = kFloatRect) {
    HWND hwnd = NewProgramWindow("DesktopBarTestWindow", OwnProcedure, rect);
    // Recorded so TearDown can destroy any window a test leaves behind.
    windows_.push_back(hwnd);
    return hwnd;
  }
  // The bar as a program starts one: the message loop then runs.
  std::optional<DesktopBar> NewBar(HWND hwnd, const appbar::Options& options = {}) {
    // Built inside an optional so a test can end the bar with reset() and check what it gives
    // back, or move it out.
    std::optional<DesktopBar> bar(std::in_place, hwnd, options);
    // Lets queued messages finish, as they would once a program's message loop starts.
    sim::RunUntilIdle();
    return bar;
  }
  static bool HasTaskbarButton(HWND hwnd) {
    const std::vector<HWND> buttons = sim::TaskbarButtons();
    // Looks for this exact window among the buttons, not the application's.
    return std::find(buttons.begin(), buttons.end(), hwnd) != buttons.end();
  }
  std::filesystem::path Scratch() const { return scratch_->path(); }

 private:
  std::unique_ptr<ScratchFolder> scratch_;
  std::vector<HWND> windows_;
};

TEST_F(DesktopBarTest, DocksOnEachEdgeAndFloatsWhereTheProgramPutIt) {
  struct Case {
    Placement placement;
    RECT window;
    RECT workArea;
  };
  const Case cases[] = {
      {Placement::Left, {0, 0, 40, 738}, {40, 0, 1024, 738}},
      {Placement::Top, {0, 0, 1024, 50}, {0, 50, 1024, 738}},
      {Placement::Right, {984, 0, 1024, 738}, {0, 0, 984, 738}},
      {Placement::Bottom, {0, 688, 1024, 738}, {0, 0, 1024, 688}},
  };
  HWND hwnd = NewWindow();
  appbar::Options options;
  // Width applies to the left and right edges, height to the top and bottom.
  options.docked.width = 40;
  options.docked.height = 50;
  auto bar = NewBar(hwnd, options);
  // Creating the bar does not move the window; it floats where the program put it.
  EXPECT_EQ(WindowRect(hwnd), kFloatRect);
  EXPECT_TRUE(IsRegistered(hwnd));
  EXPECT_TRUE(HasTaskbarButton(hwnd)) << "floating, it has its button";
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.placement));
    bar->SetPlacement(c.placement);
    EXPECT_EQ(bar->GetPlacement(), c.placement);
    EXPECT_EQ(WindowRect(hwnd), c.window);
    EXPECT_EQ(WorkArea(), c.workArea);
    EXPECT_EQ(Style(hwnd) & WS_CAPTION, 0u);
    EXPECT_FALSE(HasTaskbarButton(hwnd));
  }
  bar->SetPlacement(Placement::Float);
  EXPECT_EQ(WindowRect(hwnd), kFloatRect);
  EXPECT_EQ(WorkArea(), kWorkArea);
  EXPECT_EQ(Style(hwnd) & WS_CAPTION, static_cast<DWORD>(WS_CAPTION));
  EXPECT_TRUE(HasTaskbarButton(hwnd));
  // The bar sits over the window's own procedure without replacing its answers.
  EXPECT_EQ(SendMessage(hwnd, WM_USER, 0, 0), 1) << "the window's own procedure still answers";
}

TEST_F(DesktopBarTest, TheTaskbarButtonFollowsItsOption) {
  struct Case {
    appbar::Shown shown;
    bool floating, docked;
  };
  // Always keeps the button both floating and docked; Never removes it in both states.
  for (const Case& c : {Case{appbar::Shown::Always, true, true}, Case{appbar::Shown::Never, false, false}}) {
    SCOPED_TRACE(static_cast<int>(c.shown));
    HWND hwnd = NewWindow();
    appbar::Options options;
    options.taskbarButton = c.shown;
    auto bar = NewBar(hwnd, options);
    EXPECT_EQ(HasTaskbarButton(hwnd), c.floating);
    bar->SetPlacement(Placement::Top);
    EXPECT_EQ(HasTaskbarButton(hwnd), c.docked);
    bar.reset();
    // Resetting the optional detaches the bar, and the button returns whatever the option was.
    EXPECT_TRUE(HasTaskbarButton(hwnd)) << "given back, the window has the button it had";
    DestroyWindow(hwnd);
  }
}

TEST_F(DesktopBarTest, HidesBehindItsEdgeAndSlidesOutUnderTheMouse) {
  HWND hwnd = NewWindow();
  appbar::Options options;
  options.placement = Placement::Right;
  options.autoHide = true;
  auto bar = NewBar(hwnd, options);
  std::vector<std::string> heard;
  bar->Handlers().unhiding = [&] {
    heard.push_back("unhiding");
    return true;
  };
  bar->Handlers().hiding = [&] {
    heard.push_back("hiding");
    return true;
  };
  EXPECT_EQ(WorkArea(), kWorkArea) << "a hidden bar reserves nothing";
  // Hidden, the bar shows at most a two-pixel strip at the right edge.
  EXPECT_GE(WindowRect(hwnd).left, 1022) << "only its strip shows";
  EXPECT_EQ(sim::AutoHideBar(ABE_RIGHT), hwnd);

  // Another window is active: an active bar stays out.
  HWND other = NewWindow(RECT{300, 300, 500, 500});
  // Activating another window rules out the bar staying out because it is active.
  SetActiveWindow(other);
  sim::MouseMove(1023, 300);
  sim::Wait(1500);
  // Out, the bar is 32 pixels wide and runs the full screen height over the taskbar, since a
  // hidden bar reserves no work area.
  EXPECT_EQ(WindowRect(hwnd), (RECT{992, 0, 1024, 768})) << "out under the mouse, over the taskbar";
  sim::MouseMove(500, 300);
  // Long enough for the hide delay to pass after the mouse leaves.
  sim::Wait(2500);
  EXPECT_GE(WindowRect(hwnd).left, 1022) << "back behind the edge once the mouse left";
  EXPECT_EQ(heard, (std::vector<std::string>{"unhiding", "hiding"}));

  // Returning false vetoes sliding out under the mouse.
  bar->Handlers().unhiding = [] { return false; };
  sim::MouseMove(1023, 300);
  sim::Wait(1500);
  EXPECT_GE(WindowRect(hwnd).left, 1022) << "a handler kept it in";
  // Reveal slides the bar out even though the unhiding handler still vetoes.
  bar->Reveal(true);
  EXPECT_EQ(WindowRect(hwnd).left, 992) << "the program may bring it out regardless";
}

TEST_F(DesktopBarTest, IsDraggedToAnEdgeAndSizedInSteps) {
  HWND hwnd = NewWindow();
  appbar::Options options;
  options.sizing.horizontal = 10;
  auto bar = NewBar(hwnd, options);
  std::vector<Placement> docked, dragging;
  bar->Handlers().docked = [&](Placement p) { docked.push_back(p); };
  bar->Handlers().dragging = [&](Placement p) { dragging.push_back(p); };

  // Dropping near the left edge docks there at the default width of 32 pixels.
  sim::Drag(200, 110, 3, 400);  // by the caption to the left edge
  EXPECT_EQ(bar->GetPlacement(), Placement::Left);
  EXPECT_EQ(WindowRect(hwnd), (RECT{0, 0, 32, 738}));
  EXPECT_EQ(docked.back(), Placement::Left);
  EXPECT_FALSE(dragging.empty());

  // Waiting past the double-click time keeps the second press from pairing with the first drag's
  // clicks.
  sim::Wait(GetDoubleClickTime() + 1);
  // Worked example: 24 pixels rounds to the nearest step of 10, which is 20, so the width becomes
  // 32 plus 20, that is 52.
  sim::Drag(31, 300, 55, 300);  // the inner border, 24 pixels out: to the nearest whole step
  EXPECT_EQ(WindowRect(hwnd), (RECT{0, 0, 52, 738}));
  EXPECT_EQ(WorkArea(), (RECT{52, 0, 1024, 738}));
  EXPECT_EQ(bar->GetOptions().docked.width, 52) << "what the person sized is the option in force";
}

TEST_F(DesktopBarTest, FollowsMonitorsDpiAndAShellRestart) {
  HWND hwnd = NewWindow();
  // 144 DPI is one and a half times 96, so design units grow by half again on this monitor.
  const HMONITOR second = sim::AddMonitor(RECT{1024, 0, 2048, 768}, 144);
  appbar::Options options;
  options.placement = Placement::Right;
  auto bar = NewBar(hwnd, options);
  // The window floated on the primary, so it docks on the primary's right edge above the taskbar.
  EXPECT_EQ(WindowRect(hwnd), (RECT{992, 0, 1024, 738})) << "on the monitor it floated on";

  // Dragged onto the scaled monitor's right edge: 32 design units are 48 pixels there.
  bar->SetPlacement(Placement::Float);
  sim::Drag(200, 110, 2046, 400);
  ASSERT_EQ(bar->GetPlacement(), Placement::Right);
  // 32 times 1.5 is 48, so the bar spans 2000 to 2048 and takes the whole height, since this
  // monitor has no taskbar.
  EXPECT_EQ(WindowRect(hwnd), (RECT{2000, 0, 2048, 768}));

  sim::RestartShell();
  // Lets the bar answer the new shell's messages before the checks.
  sim::RunUntilIdle();
  EXPECT_TRUE(IsRegistered(hwnd)) << "registered again with the new shell";
  ASSERT_TRUE(Reservation(hwnd).has_value());
  // The reservation is kept at the same rectangle across the restart.
  EXPECT_EQ(Reservation(hwnd)->rect, (RECT{2000, 0, 2048, 768}));

  sim::RemoveMonitor(second);
  sim::RunUntilIdle();
  // With its monitor gone, the bar returns to the right edge of the primary.
  EXPECT_EQ(WindowRect(hwnd), (RECT{992, 0, 1024, 738})) << "on the primary monitor's edge once its own is gone";
}

TEST_F(DesktopBarTest, SettingsRoundTripThroughEitherStoreAndEitherFace) {
  const appbar::IniFile ini{(Scratch() / "bar.ini").string(), "Bar"};
  const appbar::RegistryKey key{"Software\\Test\\Bar"};
  for (bool inIni : {true, false}) {
    SCOPED_TRACE(inIni ? "INI file" : "registry");
    // Selects the same store for saving and loading in this pass.
    const auto load = [&](DesktopBar& bar) { inIni ? bar.Load(ini) : bar.Load(key); };
    HWND hwnd = NewWindow();
    {
      appbar::Options options;
      options.placement = Placement::Bottom;
      options.docked.height = 60;
      options.autoHide = true;
      auto bar = NewBar(hwnd, options);
      // The bar ends at the closing brace, giving the window back before it is loaded again.
      inIni ? bar->Save(ini) : bar->Save(key);
    }
    EXPECT_EQ(WindowRect(hwnd), kFloatRect) << "given back floating";
    {
      auto bar = NewBar(hwnd);
      load(*bar);
      // Loading goes through the message loop before the options and the auto-hide registration
      // show it.
      sim::RunUntilIdle();
      const appbar::Options loaded = bar->GetOptions();
      EXPECT_EQ(loaded.placement, Placement::Bottom);
      EXPECT_EQ(loaded.docked.height, 60);
      EXPECT_TRUE(loaded.autoHide);
      EXPECT_EQ(sim::AutoHideBar(ABE_BOTTOM), hwnd);
    }
    // The component reads what the plain face wrote.
    TAppBar* component = new TAppBar(hwnd);
    component->RegistrySaver().Enabled = true;
    if (inIni)
      component->RegistrySaver().UseIniFile(ini.path, ini.section);
    else
      component->RegistrySaver().UseRegistry(TAppBarRegLocation::rlCurrentUser, key.path);
    component->RegistrySaver().LoadSettings();
    EXPECT_EQ(component->GetPlacement(), TAppBarPlacement::bpBottom);
    EXPECT_EQ(component->Docking().Height(), 60);
    delete component;
    DestroyWindow(hwnd);
  }
}

TEST_F(DesktopBarTest, NothingStoredLeavesTheBarAsItIsAndARefusedStoreIsAnError) {
  HWND hwnd = NewWindow();
  appbar::Options options;
  options.placement = Placement::Top;
  auto bar = NewBar(hwnd, options);
  // A missing INI file and a missing key are not errors and leave the current options in place.
  bar->Load(appbar::IniFile{(Scratch() / "none.ini").string()});
  bar->Load(appbar::RegistryKey{"Software\\Nobody"});
  EXPECT_EQ(bar->GetPlacement(), Placement::Top);

  std::filesystem::create_directories(Scratch() / "a folder");
  try {
    bar->Save(appbar::IniFile{(Scratch() / "a folder").string()});
    FAIL() << "a folder cannot be written as an INI file";
  } catch (const appbar::Error& error) {
    // The error message names the path that could not be written.
    EXPECT_NE(std::string(error.what()).find("a folder"), std::string::npos) << error.what();
  }
  EXPECT_THROW(bar->Save(appbar::RegistryKey{"\\\\"}), appbar::Error) << "a key naming the root itself";
  // A bar needs a window; a null handle throws at once.
  EXPECT_THROW(DesktopBar(nullptr), appbar::Error);
}

TEST_F(DesktopBarTest, GivesTheDeskBackAsItFoundItAndTwoBarsShareIt) {
  HWND first = NewWindow();
  HWND second = NewWindow(RECT{400, 300, 600, 420});
  const LONG_PTR style = GetWindowLongPtr(first, GWL_STYLE);
  const LONG_PTR exStyle = GetWindowLongPtr(first, GWL_EXSTYLE);
  {
    appbar::Options left;
    left.placement = Placement::Left;
    left.autoHide = true;
    auto a = NewBar(first, left);
    appbar::Options top;
    top.placement = Placement::Top;
    auto b = NewBar(second, top);
    // The left bar hides, so it reserves nothing; only the top bar's 32 pixels leave the work
    // area.
    EXPECT_EQ(WorkArea(), (RECT{0, 32, 1024, 738}));
    EXPECT_EQ(sim::AutoHideBar(ABE_LEFT), first);
    EXPECT_EQ(WindowRect(second), (RECT{0, 0, 1024, 32}));
    // Moved, the bar goes on with the window; the one moved from holds none.
    DesktopBar moved = std::move(*b);
    // The moved-from bar holds no window, so resetting it must not unregister the window the new
    // bar now owns.
    EXPECT_EQ(b->Window(), nullptr);
    EXPECT_EQ(moved.Window(), second);
    b.reset();
    EXPECT_TRUE(IsRegistered(second));
  }
  // Both bars ended at the closing brace, so the work area, registrations, rectangles and styles
  // are all back as they were.
  EXPECT_EQ(WorkArea(), kWorkArea);
  for (const sim::AppBar& registered : sim::RegisteredBars()) EXPECT_NE(registered.hwnd, first);
  for (const sim::AppBar& registered : sim::RegisteredBars()) EXPECT_NE(registered.hwnd, second);
  EXPECT_EQ(sim::AutoHideBar(ABE_LEFT), nullptr);
  EXPECT_EQ(WindowRect(first), kFloatRect);
  EXPECT_EQ(WindowRect(second), (RECT{400, 300, 600, 420}));
  EXPECT_EQ(GetWindowLongPtr(first, GWL_STYLE), style);
  EXPECT_EQ(GetWindowLongPtr(first, GWL_EXSTYLE), exStyle);
  // The program's own procedure answers again once the bar is gone.
  EXPECT_EQ(SendMessage(first, WM_USER, 0, 0), 1);
}

TEST_F(DesktopBarTest, AFailingHandlerReachesTheErrorHandler) {
  HWND hwnd = NewWindow();
  auto bar = NewBar(hwnd);
  std::vector<std::string> failures;
  bar->Handlers().error = [&](std::exception_ptr failure) {
    // The handler gets an exception_ptr; rethrowing it is how the test reads the message.
    try {
      std::rethrow_exception(failure);
    } catch (const std::exception& error) {
      failures.push_back(error.what());
    }
  };
  bar->Handlers().dragging = [](Placement) { throw std::runtime_error("the handler gave up"); };
  // A drag to the top edge calls the dragging handler, whose exception goes to the error handler
  // and not out of the message loop.
  sim::Drag(200, 110, 500, 3);
  EXPECT_EQ(failures, std::vector<std::string>{"the handler gave up"});
  EXPECT_TRUE(IsWindow(hwnd));

  // The placement is passed by reference, so a docking handler can change the edge that is used.
  bar->Handlers().docking = [](Placement& p) { p = Placement::Bottom; };
  bar->SetPlacement(Placement::Left);
  EXPECT_EQ(bar->GetPlacement(), Placement::Bottom) << "a docking handler may choose the edge";
}

}  // namespace
}  // namespace appbartest
