// What the appbar tests share: a fresh simulated desktop (1024 x 768, taskbar
// at the bottom, 30 pixels) with an application whose main form hosts a bar,
// the bar's inner operations and state within reach, and records of the shell
// calls and window moves.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "AppBar/AppBar.h"
#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "sim/ScratchFolder.h"
#include "platform/forms/PublishedMethods.h"
#include "platform/sim/drivers/Driver.h"
#include "RectComparison.h"

namespace appbartest {

using namespace appbar;
using namespace appbar::forms;

// The bar, with what it does inside open to the tests. Its class name stays
// TAppBar, so layouts create it under that name.
class TTestAppBar : public TAppBar {
 public:
  using TAppBar::TAppBar;

  using TAppBar::ApplyPlacementStyles;
  using TAppBar::CalcAutoHideRect;
  using TAppBar::CalcDockRect;
  using TAppBar::IsAutoHideActive;
  using TAppBar::Shell;
  using TAppBar::ShowBarUnlessVetoed;
  using TAppBar::SlideTo;

  // ---- the bar's state, for the tests to read and arrange
  TAppBarPlacement AutoHideEdge() const { return Shell().GetAutoHideEdge(Desk()); }
  bool& Shown() noexcept { return FShown; }
  RECT& FloatRect() noexcept { return FFloatRect; }
  TAppBarPlacement& PlacementInForce() noexcept { return FPlacement; }
  TAppBarPlacement& DragPlacement() noexcept { return FDragPlacement; }
};

// A form whose layouts may bind every event of the bar, and which can be put
// in design mode before a bar is placed on it.
class THostForm : public TForm {
 public:
  using TForm::TForm;
  std::string_view ClassName() const override { return "THostForm"; }
  static const MethodTable& Methods();
  const MethodTable& PublishedMethods() const override { return Methods(); }

  void EnterDesignMode() { SetDesigning(true); }

  // Handlers of each of the bar's event types; each notes its name.
  void BarNotify(TObject*) { Calls.push_back("BarNotify"); }
  void BarDocked(TObject*, TAppBarPlacement) { Calls.push_back("BarDocked"); }
  void BarDocking(TObject*, TAppBarPlacement&) { Calls.push_back("BarDocking"); }
  void BarSwitch(TObject*, bool) { Calls.push_back("BarSwitch"); }
  void BarHiding(TObject*, bool&) { Calls.push_back("BarHiding"); }

  std::vector<std::string> Calls;
  // Run by the test layouts' TStreamProbe components while a layout is read.
  std::function<void()> StreamProbe;
};

// The classes the test layouts create: the bar (as TTestAppBar) and any extra.
TComponentClasses BarClasses();

// ---- the shell's and the window manager's view
// The strip the shell reserves for a window, if any.
std::optional<sim::ReservedStrip> Reservation(HWND hwnd);
bool IsRegistered(HWND hwnd);
RECT WorkArea();
RECT WindowRect(HWND hwnd);
// A visible, captioned window a program made itself, of a class of its own
// (registered at the first call) with that procedure, at `rect`.
HWND NewProgramWindow(const char* className, WNDPROC procedure, const RECT& rect);
inline DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_STYLE)); }
inline DWORD ExStyle(HWND hwnd) { return static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_EXSTYLE)); }

struct Move {
  DWORD time;  // simulated clock when the window got there
  RECT rect;
};

class AppBarTest : public ::testing::Test {
 protected:
  // Where the fixture's form floats.
  static constexpr RECT kFloatRect{100, 100, 300, 250};

  void SetUp() override;
  void TearDown() override;

  // The application's main form at kFloatRect, with its window (hidden).
  // `prepare` sets the form up before the window is made.
  THostForm* NewForm(const std::function<void(THostForm&)>& prepare = {});
  // A bar on a new main form, shown as the message loop would show it, with
  // the messages its construction posted handled; the shell record and the
  // move record start empty.
  TTestAppBar* StartBar(const std::function<void(THostForm&)>& prepare = {});

  // ---- shell calls since the last ClearCalls, of this test's bars
  void ClearCalls() { sim::ClearAppBarCalls(); }
  std::vector<sim::AppBarCall> Calls() const { return sim::AppBarCalls(); }
  // The message codes, leaving out ABM_WINDOWPOSCHANGED: every window move
  // sends one once the bar handles its form's messages.
  std::vector<DWORD> Sent() const;

  // Whether the application's window has its button on the taskbar.
  bool HasTaskbarButton() const;

  // Every position the newest form's window took since the last ClearMoves.
  const std::vector<Move>& Moves() const { return moves; }
  void ClearMoves() { moves.clear(); }
  // Messages posted to or sent to a window, as (window, message) pairs.
  std::vector<std::pair<HWND, UINT>> Delivered(UINT message) const;
  void ClearDelivered() { delivered.clear(); }

  std::unique_ptr<TApplication> app;
  THostForm* form = nullptr;
  std::vector<std::string> failures;  // what the application's exception handler got

 private:
  std::unique_ptr<ScratchFolder> scratch_;
  HWND formWindow = nullptr;
  std::vector<Move> moves;
  std::vector<std::pair<HWND, UINT>> delivered;
};

}  // namespace appbartest
