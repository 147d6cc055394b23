/*
 * Tests that TAppBar works as a stored, design-time-aware component. The static_asserts pin the
 * one-byte sizes, ordinals and set masks of its enumerations, the signatures of its event types,
 * and that the option accessors lend const references on a const bar. The tests read and write
 * properties by dotted path, write and read layouts, and watch the shell messages, window
 * rectangles and styles that the fixture records for the form's window. They cover the defaults,
 * construction, design mode, loading a stored layout, docked thickness, float restrictions, and
 * how deleting the bar or the form gives the window back.
 */
#include <algorithm>
#include <concepts>
#include <string>
#include <utility>

#include "AppBarTestSupport.h"
#include "platform/forms/LayoutReader.h"
#include "platform/forms/LayoutWriter.h"
#include "platform/forms/PropertyPath.h"
#include "platform/sim/drivers/ProfileDriver.h"
#include "sim/ScratchFolder.h"

using namespace appbar;
using namespace appbar::forms;

// The stored form of the types: one byte each, a set's element n at bit n.
static_assert(sizeof(TAppBarPlacement) == 1 && sizeof(TAppBarEdges) == 1 && sizeof(TAppBarShowBehavior) == 1 &&
              sizeof(TAppBarStorageType) == 1 && sizeof(TAppBarRegLocation) == 1 && sizeof(TAppBarRegOptions) == 1 &&
              sizeof(TAppBarRestoreProperty) == 1 && sizeof(TAppBarRestoreProperties) == 1);
// The ordinals the shell and the stored settings use.
template <typename E>
constexpr int Ord(E e) {
  // Used for both plain enumerations and set elements, so the asserts can compare against the
  // shell's integer constants.
  return static_cast<int>(e);
}
// The four docked placements equal the shell's ABE_ edge values; floating follows at 4 and the
// no-placement marker is 255.
static_assert(Ord(TAppBarPlacement::bpLeft) == ABE_LEFT && Ord(TAppBarPlacement::bpTop) == ABE_TOP &&
              Ord(TAppBarPlacement::bpRight) == ABE_RIGHT && Ord(TAppBarPlacement::bpBottom) == ABE_BOTTOM &&
              Ord(TAppBarPlacement::bpFloat) == 4 && Ord(kNoPlacement) == 255);
static_assert(Ord(TAppBarShowBehavior::sbOnFloat) == 0 && Ord(TAppBarShowBehavior::sbShowAlways) == 1 &&
              Ord(TAppBarShowBehavior::sbHideAlways) == 2 && Ord(TAppBarStorageType::useRegistry) == 0 &&
              Ord(TAppBarStorageType::useIniFile) == 1 && Ord(TAppBarRegLocation::rlCurrentUser) == 0 &&
              Ord(TAppBarRegLocation::rlLocalMachine) == 1 && Ord(TAppBarRestoreProperty::rpAllowedEdges) == 0 &&
              Ord(TAppBarRestoreProperty::rpSliding) == 5);
// Element n sits at bit n: all five edges give 31, bpRight (ordinal 2) gives 4 and bpFloat
// (ordinal 4) gives 16.
static_assert(kAllEdges.Mask() == 31 && TAppBarEdges{TAppBarPlacement::bpRight}.Mask() == 4 &&
              TAppBarEdges{TAppBarPlacement::bpFloat}.Mask() == 16);
static_assert(TAppBarRegOptions{TAppBarRegOption::saveOnClose}.Mask() == 1 &&
              TAppBarRegOptions{TAppBarRegOption::saveOnMoveResize}.Mask() == 2);
// 54 is 2 + 4 + 16 + 32, bits 1, 2, 4 and 5, four properties that leave out rpAllowedEdges at bit
// 0 and rpFloatRestrictions at bit 3.
static_assert(kDefaultRestoreProperties.Mask() == 54 &&
              TAppBarRestoreProperties{TAppBarRestoreProperty::rpFloatRestrictions}.Mask() == 8);
// Docking takes the placement by reference and hiding takes the bool by reference, so their
// handlers can change the value the bar then uses.
static_assert(std::same_as<TAppBarDockedEvent, TEvent<TObject*, TAppBarPlacement>> &&
              std::same_as<TAppBarDockingEvent, TEvent<TObject*, TAppBarPlacement&>> &&
              std::same_as<TAppBarFullScreenAppEvent, TEvent<TObject*, bool>> &&
              std::same_as<TAppBarWindowArrangeEvent, TEvent<TObject*, bool>> &&
              std::same_as<TAppBarHidingEvent, TEvent<TObject*, bool&>>);

// A const bar lends its option objects for reading only; a bar, to change.
template <typename Get, typename Option>
constexpr bool kLends = std::same_as<Get, Option&>;
// Called on a const bar, each accessor yields a reference to a const option object.
static_assert(kLends<decltype(std::declval<const TAppBar&>().Docking()), const TAppBarDocking> &&
              kLends<decltype(std::declval<const TAppBar&>().FloatRestrictions()), const TAppBarFloatRestrictions> &&
              kLends<decltype(std::declval<const TAppBar&>().RegistrySaver()), const TAppBarRegistrySaver> &&
              kLends<decltype(std::declval<const TAppBar&>().Sizing()), const TAppBarSizing> &&
              kLends<decltype(std::declval<const TAppBar&>().Sliding()), const TAppBarSliding>);
// Called on a non-const bar, the same accessors yield mutable references, through which the tests
// change options.
static_assert(kLends<decltype(std::declval<TAppBar&>().Docking()), TAppBarDocking> &&
              kLends<decltype(std::declval<TAppBar&>().FloatRestrictions()), TAppBarFloatRestrictions> &&
              kLends<decltype(std::declval<TAppBar&>().RegistrySaver()), TAppBarRegistrySaver> &&
              kLends<decltype(std::declval<TAppBar&>().Sizing()), TAppBarSizing> &&
              kLends<decltype(std::declval<TAppBar&>().Sliding()), TAppBarSliding>);

namespace appbartest {
namespace {

using ComponentModel = AppBarTest;

// The lines of one object of a written layout, from its header to its end.
std::string ObjectBlock(const std::string& layout, const std::string& name) {
  // The header is "object NAME:", so a name that is a prefix of another does not match it.
  const size_t begin = layout.find("object " + name + ":");
  if (begin == std::string::npos) return {};
  // The block ends at the first two-space-indented "end" line after the header, the indent a child
  // object gets in a written layout.
  const size_t end = layout.find("\n  end\n", begin);
  // 7 is the length of "\n  end\n", so the closing line is kept; with no end the rest of the
  // layout is returned, and with no header the result is empty.
  return layout.substr(begin, end == std::string::npos ? std::string::npos : end + 7 - begin);
}

TEST_F(ComponentModel, NewBarHoldsTheDefaultsAndStoresNothingButItsKey) {
  NewForm();
  auto* bar = new TTestAppBar(form);
  bar->SetName("AppBar1");
  const struct {
    const char* path;
    const char* text;
  } defaults[] = {
      {"AllowedEdges", "[bpLeft, bpTop, bpRight, bpBottom, bpFloat]"},
      {"AlwaysOnTop", "True"},
      {"AutoHide", "False"},
      {"Docking.Enabled", "True"},
      {"Docking.Height", "32"},
      {"Docking.Width", "32"},
      {"Docking.MaxHeight", "300"},
      {"Docking.MaxWidth", "400"},
      {"Docking.MinHeight", "0"},
      {"Docking.MinWidth", "0"},
      {"DontSlideOnTaskBarWhenAutoHide", "False"},
      {"FloatRestrictions.Enabled", "False"},
      {"FloatRestrictions.MaxWidth", "0"},
      {"FloatRestrictions.MaxHeight", "0"},
      {"FloatRestrictions.MinWidth", "0"},
      {"FloatRestrictions.MinHeight", "0"},
      {"LastDockingPlace", "bpTop"},
      {"Placement", "bpFloat"},
      {"RegistrySaver.Enabled", "False"},
      {"RegistrySaver.IniFileName", "''"},
      {"RegistrySaver.IniSection", "''"},
      {"RegistrySaver.RegLocation", "rlCurrentUser"},
      {"RegistrySaver.RegKey", "'\\Software\\CompanyName\\ProgramName\\AppBar'"},
      {"RegistrySaver.RestoreProperties", "[rpFormSize, rpDocking, rpSizing, rpSliding]"},
      {"RegistrySaver.Options", "[saveOnClose]"},
      {"RegistrySaver.Storage", "useRegistry"},
      {"Sizing.Enabled", "True"},
      {"Sizing.HorizontalIncrement", "1"},
      {"Sizing.VerticalIncrement", "1"},
      {"Sliding.Enabled", "True"},
      {"Sliding.SlideTime", "200"},
      {"TaskIcon", "sbOnFloat"},
      {"TitleBar", "sbOnFloat"},
      {"OnDocked", "nil"},
      {"OnUnhiding", "nil"},
  };
  // Each value is read back as the text the layout would hold, so sets, enums, strings and unbound
  // events are checked in their written form.
  for (const auto& expected : defaults) {
    EXPECT_EQ(ReadPropertyText(*form, std::string("AppBar1.") + expected.path), expected.text) << expected.path;
  }
  // Every default is the stored one, so only the key, which has none, is written.
  EXPECT_EQ(
      ObjectBlock(WriteLayout(*form), "AppBar1"),
      "object AppBar1: TAppBar\n    RegistrySaver.RegKey = '\\Software\\CompanyName\\ProgramName\\AppBar'\n  end\n");
}

TEST_F(ComponentModel, ConstructionRegistersFloatsOnTopAndPostsAMoveLoop) {
  NewForm();
  auto* bar = new TTestAppBar(form);
  const HWND hwnd = form->Handle();
  // The constructor's whole shell conversation: it registers, sends four ABM_GETAUTOHIDEBAR
  // queries, sets its position and activates.
  EXPECT_EQ(Sent(), (std::vector<DWORD>{ABM_NEW, ABM_GETAUTOHIDEBAR, ABM_GETAUTOHIDEBAR, ABM_GETAUTOHIDEBAR,
                                        ABM_GETAUTOHIDEBAR, ABM_SETPOS, ABM_ACTIVATE}));
  EXPECT_TRUE(bar->Shell().Registered());
  EXPECT_TRUE(IsRegistered(hwnd));
  EXPECT_FALSE(Reservation(hwnd)) << "a floating bar reserves nothing";
  EXPECT_EQ(bar->FloatRect(), kFloatRect);
  EXPECT_EQ(WindowRect(hwnd), kFloatRect);
  // A new bar is topmost yet keeps its caption and stays off the tool-window style while it
  // floats.
  EXPECT_NE(ExStyle(hwnd) & WS_EX_TOPMOST, 0u);
  EXPECT_EQ(Style(hwnd) & WS_CAPTION, static_cast<DWORD>(WS_CAPTION));
  EXPECT_EQ(ExStyle(hwnd) & WS_EX_TOOLWINDOW, 0u);

  // The move loop is only posted, so it shows up after the queue has run.
  sim::RunUntilIdle();
  std::vector<UINT> moveLoop;
  // The vector is filled by message type, not by delivery time, so this checks that one of each
  // reached the form's window.
  for (UINT message : {WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE}) {
    for (const auto& [target, delivered] : Delivered(message)) {
      EXPECT_EQ(target, hwnd);
      moveLoop.push_back(delivered);
    }
  }
  EXPECT_EQ(moveLoop, (std::vector<UINT>{WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE}));
}

TEST_F(ComponentModel, DesignModeOnlyStoresAndFiresThePlacementEvents) {
  NewForm();
  form->EnterDesignMode();
  auto* bar = new TTestAppBar(form);
  const HWND hwnd = form->Handle();
  std::vector<std::string> events;
  bar->OnDocking = TAppBarDockingEvent(
      [&](TObject*, TAppBarPlacement& p) { events.push_back("docking " + std::to_string(Ord(p))); });
  bar->OnDocked =
      TAppBarDockedEvent([&](TObject*, TAppBarPlacement p) { events.push_back("docked " + std::to_string(Ord(p))); });
  const DWORD style = Style(hwnd);
  const DWORD exStyle = ExStyle(hwnd);

  // Only the placement setter fires a docking event; one further docked event follows the later
  // setters with no docking before it.
  bar->SetPlacement(TAppBarPlacement::bpLeft);
  bar->SetAutoHide(true);
  bar->SetTitleBar(TAppBarShowBehavior::sbHideAlways);
  sim::RunUntilIdle();

  EXPECT_EQ(events, (std::vector<std::string>{"docking 0", "docked 0", "docked 0"}));
  EXPECT_EQ(bar->GetPlacement(), TAppBarPlacement::bpLeft);
  EXPECT_EQ(bar->FloatRect(), kFloatRect) << "recorded in design mode too";
  EXPECT_TRUE(Calls().empty()) << "nothing reaches the shell";
  EXPECT_FALSE(bar->Shell().Registered());
  EXPECT_TRUE(bar->AlwaysOnTop()) << "remembered";
  EXPECT_EQ(ExStyle(hwnd) & WS_EX_TOPMOST, 0u) << "but the z-order is left alone";
  EXPECT_EQ(WindowRect(hwnd), kFloatRect);
  EXPECT_EQ(Style(hwnd), style);
  EXPECT_EQ(ExStyle(hwnd), exStyle);
  EXPECT_TRUE(Delivered(WM_ENTERSIZEMOVE).empty()) << "nothing posted";
}

// Every property but Name, each away from its default, and every event bound.
constexpr const char* kStoredBar =
    "object AppBar1: TAppBar\n"
    "    Tag = 7\n"
    "    AllowedEdges = [bpLeft, bpRight]\n"
    "    AlwaysOnTop = False\n"
    "    AutoHide = True\n"
    "    Docking.Enabled = False\n"
    "    Docking.Height = 40\n"
    "    Docking.Width = 50\n"
    "    Docking.MaxHeight = 200\n"
    "    Docking.MaxWidth = 300\n"
    "    Docking.MinHeight = 10\n"
    "    Docking.MinWidth = 20\n"
    "    DontSlideOnTaskBarWhenAutoHide = True\n"
    "    FloatRestrictions.Enabled = True\n"
    "    FloatRestrictions.MaxWidth = 500\n"
    "    FloatRestrictions.MaxHeight = 400\n"
    "    FloatRestrictions.MinWidth = 100\n"
    "    FloatRestrictions.MinHeight = 60\n"
    "    LastDockingPlace = bpBottom\n"
    "    Placement = bpRight\n"
    "    RegistrySaver.Enabled = True\n"
    "    RegistrySaver.IniFileName = 'bar.ini'\n"
    "    RegistrySaver.IniSection = 'Bar'\n"
    "    RegistrySaver.RegLocation = rlLocalMachine\n"
    "    RegistrySaver.RegKey = '\\Software\\AppBar'\n"
    "    RegistrySaver.RestoreProperties = [rpAllowedEdges, rpDocking]\n"
    "    RegistrySaver.Options = [saveOnClose, saveOnMoveResize]\n"
    "    RegistrySaver.Storage = useIniFile\n"
    "    Sizing.Enabled = False\n"
    "    Sizing.HorizontalIncrement = 4\n"
    "    Sizing.VerticalIncrement = 5\n"
    "    Sliding.Enabled = False\n"
    "    Sliding.SlideTime = 100\n"
    "    TaskIcon = sbShowAlways\n"
    "    TitleBar = sbHideAlways\n"
    "    OnActivate = BarNotify\n"
    "    OnClick = BarNotify\n"
    "    OnDblClick = BarNotify\n"
    "    OnDeactivate = BarNotify\n"
    "    OnDocked = BarDocked\n"
    "    OnDocking = BarDocking\n"
    "    OnDockMove = BarDocked\n"
    "    OnExitSizeMove = BarNotify\n"
    "    OnFullScreenApp = BarSwitch\n"
    "    OnOtherAppBarPosChanged = BarNotify\n"
    "    OnUnableToAutoHide = BarNotify\n"
    "    OnWindowArrange = BarSwitch\n"
    "    OnHiding = BarHiding\n"
    "    OnUnhiding = BarHiding\n"
    "  end\n";

TEST_F(ComponentModel, StoredLayoutIsAppliedThroughTheAccessorsWithTheShellSilent) {
  // The layout's saver is enabled with an INI file: it loads from and saves to a scratch folder.
  ScratchFolder windows;
  // Both the Windows and the application-data directories point at the scratch folder, wherever
  // the INI file is looked for.
  sim::UseWindowsDirectory(windows.path());
  sim::UseAppDataDirectory(windows.path());
  NewForm();
  // The bar's block is wrapped in a host-form object whose indentation matches the two-space level
  // ObjectBlock expects.
  ReadLayout(*form, std::string("object Form1: THostForm\n  ") + kStoredBar + "end\n", BarClasses());
  // The cast checks that the layout built the test bar class from the classes BarClasses supplies.
  auto* bar = dynamic_cast<TTestAppBar*>(form->FindComponent("AppBar1"));
  ASSERT_NE(bar, nullptr);
  const HWND hwnd = form->Handle();

  // The constructor spoke to the shell; reading the properties did not. The
  // settings load that follows, with no file yet, applies the placement again.
  EXPECT_EQ(Sent(),
            (std::vector<DWORD>{ABM_NEW, ABM_GETAUTOHIDEBAR, ABM_GETAUTOHIDEBAR, ABM_GETAUTOHIDEBAR, ABM_GETAUTOHIDEBAR,
                                ABM_SETPOS, ABM_ACTIVATE, ABM_GETAUTOHIDEBAR, ABM_GETAUTOHIDEBAR, ABM_GETAUTOHIDEBAR,
                                ABM_GETAUTOHIDEBAR, ABM_SETAUTOHIDEBAR, ABM_SETPOS, ABM_ACTIVATE}));
  // Yet the accessors moved the window: docked right within the work area,
  // 50 wide, hidden but for two pixels, since the silent claim of the edge
  // counts as granted.
  EXPECT_EQ(WindowRect(hwnd), (RECT{1022, 0, 1072, 738}));
  // Hidden at the right edge 50 wide, the window starts at 1022, so 2 pixels remain on the
  // 1024-wide screen; AlwaysOnTop False and TitleBar sbHideAlways drop topmost and the caption.
  EXPECT_EQ(ExStyle(hwnd) & WS_EX_TOPMOST, 0u);
  EXPECT_EQ(Style(hwnd) & WS_CAPTION, 0u);
  EXPECT_EQ(form->Calls, (std::vector<std::string>{"BarDocked"}))
      << "handlers are bound after the properties; only the settings load reached one";
  form->Calls.clear();
  // Loading ended, so the bar no longer treats property writes as part of a load.
  EXPECT_FALSE(bar->ComponentState().Contains(TComponentStateFlag::csLoading));

  // Written back in published order, as stored: Placement, applied through
  // its accessor after LastDockingPlace, left the stored last docking place alone.
  EXPECT_EQ(ObjectBlock(WriteLayout(*form), "AppBar1"), kStoredBar);

  // Loaded: from now on the shell hears of every change, and the handlers run.
  ClearCalls();
  // Outside loading a placement change reaches the shell and runs both bound handlers, docking
  // first.
  bar->SetPlacement(TAppBarPlacement::bpLeft);
  EXPECT_FALSE(Calls().empty());
  EXPECT_EQ(form->Calls, (std::vector<std::string>{"BarDocking", "BarDocked"}));
  delete form;  // saves, while the scratch folder is still there
  form = nullptr;
  // Empty paths put both directories back for the tests that follow.
  sim::UseWindowsDirectory({});
  sim::UseAppDataDirectory({});
}

TEST_F(ComponentModel, WritesByPathTakeEffectAtOnce) {
  TTestAppBar* bar = StartBar();
  bar->SetName("AppBar1");
  const HWND hwnd = form->Handle();

  WritePropertyText(*form, "AppBar1.Placement", "bpLeft");
  // The default Docking.Width of 32 across the full height of the 738-pixel work area.
  EXPECT_EQ(WindowRect(hwnd), (RECT{0, 0, 32, 738}));
  WritePropertyText(*form, "AppBar1.Docking.Width", "64");
  EXPECT_EQ(WindowRect(hwnd), (RECT{0, 0, 64, 738}));
  // The shell reservation follows the new thickness as well as the window.
  ASSERT_TRUE(Reservation(hwnd));
  EXPECT_EQ(Reservation(hwnd)->rect, (RECT{0, 0, 64, 738}));
  WritePropertyText(*form, "AppBar1.TitleBar", "sbShowAlways");
  EXPECT_EQ(Style(hwnd) & WS_CAPTION, static_cast<DWORD>(WS_CAPTION));
  EXPECT_EQ(ReadPropertyText(*form, "AppBar1.Placement"), "bpLeft");
}

// Width acts only on the left and right edges and height only on the top and bottom; a floating
// bar, the other axis, or an unchanged value leaves the window and the shell alone.
TEST_F(ComponentModel, DockedThicknessResizesOnlyTheEdgeInForce) {
  const struct {
    TAppBarPlacement placement;
    bool width;  // else height
    uint16_t value;
    std::optional<RECT> window;  // none: the window stays and the shell hears nothing
  } cases[] = {
      {TAppBarPlacement::bpFloat, true, 80, std::nullopt},
      {TAppBarPlacement::bpTop, true, 80, std::nullopt},
      {TAppBarPlacement::bpLeft, true, 80, RECT{0, 0, 80, 738}},
      {TAppBarPlacement::bpLeft, true, 32, std::nullopt},
      {TAppBarPlacement::bpRight, true, 500, RECT{624, 0, 1024, 738}},  // clamped to MaxWidth
      {TAppBarPlacement::bpBottom, false, 50, RECT{0, 688, 1024, 738}},
      {TAppBarPlacement::bpLeft, false, 50, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "placement " << int(c.placement) << (c.width ? " width " : " height ")
                                      << c.value);
    TTestAppBar* bar = StartBar();
    bar->SetPlacement(c.placement);
    const RECT before = WindowRect(form->Handle());
    ClearCalls();
    if (c.width)
      bar->Docking().SetWidth(c.value);
    else
      bar->Docking().SetHeight(c.value);
    // The stored value is kept as written, even in the clamped case, where it reads 500 while the
    // window is 400 wide.
    EXPECT_EQ(c.width ? bar->Docking().Width() : bar->Docking().Height(), c.value);
    if (c.window) {
      EXPECT_EQ(WindowRect(form->Handle()), *c.window);
      EXPECT_FALSE(Calls().empty());
    } else {
      EXPECT_EQ(WindowRect(form->Handle()), before);
      EXPECT_TRUE(Calls().empty());
    }
    delete form;
  }
}

TEST_F(ComponentModel, FloatRestrictionsActOnAWriteOfALimitWhileFloating) {
  // A form 150 wide under MaxWidth 100 and MinWidth 200: the minimum wins,
  // whichever limit is written last.
  for (bool maxLast : {false, true}) {
    SCOPED_TRACE(maxLast ? "MaxWidth written last" : "MinWidth written last");
    TTestAppBar* bar = StartBar();
    TAppBarFloatRestrictions& limits = bar->FloatRestrictions();
    form->SetWidth(150);
    if (maxLast)
      limits.SetMinWidth(200);
    else
      limits.SetMaxWidth(100);
    limits.Enabled = true;
    EXPECT_EQ(form->Width(), 150) << "switching the limits on applies none";
    if (maxLast)
      limits.SetMaxWidth(100);
    else
      limits.SetMinWidth(200);
    // 150 is below the minimum of 200 and above the maximum of 100; the width ends at 200
    // whichever limit came last.
    EXPECT_EQ(form->Width(), 200);
    delete form;
  }

  TTestAppBar* bar = StartBar();
  bar->SetPlacement(TAppBarPlacement::bpLeft);
  bar->FloatRestrictions().Enabled = true;
  bar->FloatRestrictions().SetMaxHeight(100);
  bar->FloatRestrictions().SetMaxWidth(10);
  EXPECT_EQ(WindowRect(form->Handle()), (RECT{0, 0, 32, 738})) << "a docked bar only stores the limits";
  // The limit is stored as written although it was never applied.
  EXPECT_EQ(bar->FloatRestrictions().MaxWidth(), 10);
}

TEST_F(ComponentModel, DeletingTheBarGivesTheFormBackAsItFoundIt) {
  struct Case {
    const char* name;
    std::function<void(TTestAppBar&)> arrange;
  };
  const Case cases[] = {
      {"docked", [](TTestAppBar& bar) { bar.SetPlacement(TAppBarPlacement::bpTop); }},
      {"hidden at its edge",
       [](TTestAppBar& bar) {
         bar.SetAutoHide(true);
         bar.SetPlacement(TAppBarPlacement::bpRight);
       }},
      {"floating without its caption", [](TTestAppBar& bar) { bar.SetTitleBar(TAppBarShowBehavior::sbHideAlways); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TTestAppBar* bar = StartBar();
    const HWND hwnd = form->Handle();
    // Only the style bits a bar changes are recorded, to compare after the bar is deleted.
    const DWORD style = Style(hwnd) & (WS_CAPTION | WS_SYSMENU);
    const DWORD exStyle = ExStyle(hwnd) & (WS_EX_TOOLWINDOW | WS_EX_DLGMODALFRAME);
    c.arrange(*bar);
    // The form has a taskbar button only while the bar floats, so the docked and hidden cases
    // really took it away.
    ASSERT_TRUE(HasTaskbarButton() == (bar->GetPlacement() == TAppBarPlacement::bpFloat));
    delete bar;
    EXPECT_FALSE(IsRegistered(hwnd));
    EXPECT_FALSE(Reservation(hwnd));
    EXPECT_EQ(WorkArea(), (RECT{0, 0, 1024, 738})) << "only the taskbar's strip is taken";
    EXPECT_EQ(Style(hwnd) & (WS_CAPTION | WS_SYSMENU), style);
    EXPECT_EQ(ExStyle(hwnd) & (WS_EX_TOOLWINDOW | WS_EX_DLGMODALFRAME), exStyle);
    EXPECT_EQ(ExStyle(hwnd) & WS_EX_TOPMOST, 0u) << "the form was not topmost before the bar";
    // The window returns to the rectangle it had when it floated.
    EXPECT_EQ(WindowRect(hwnd), kFloatRect);
    EXPECT_TRUE(HasTaskbarButton());
    ClearCalls();
    // A display change reaches the form after the bar is gone; no shell call proves that no bar
    // handled it.
    SendMessage(hwnd, WM_DISPLAYCHANGE, 32, MAKELPARAM(1024, 768));
    EXPECT_TRUE(Calls().empty()) << "the form's messages reach no bar";
    delete form;
  }
}

TEST_F(ComponentModel, DeletingTheFormLeavesTheShellThroughItsWindow) {
  StartBar()->SetPlacement(TAppBarPlacement::bpTop);
  const HWND hwnd = form->Handle();
  ClearCalls();
  delete form;
  const std::vector<DWORD> sent = Sent();
  // Deleting the form destroys the window, and the bar leaves the shell exactly once in the
  // process, freeing the top strip.
  EXPECT_EQ(std::count(sent.begin(), sent.end(), DWORD{ABM_REMOVE}), 1) << "once, as its window goes";
  EXPECT_FALSE(IsRegistered(hwnd));
  EXPECT_EQ(WorkArea(), (RECT{0, 0, 1024, 738}));
}

}  // namespace
}  // namespace appbartest
