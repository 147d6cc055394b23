// What a session looks at between its steps, read while the program is idle:
// the monitors, the strips the shell keeps, and the demo's bar with the
// settings it holds and its check boxes show. Reading changes nothing, so a
// session replays the same whether or not it is observed.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "AppBar/AppBarTypes.h"
#include "platform/Win32.h"

namespace sessions {

struct MonitorView {
  HMONITOR handle = nullptr;
  int number = 0;  // as the scenario language names it
  RECT screen{};
  RECT work{};
  UINT dpi = USER_DEFAULT_SCREEN_DPI;
};

// A strip the shell keeps out of a work area, in registration order.
struct StripView {
  HWND hwnd = nullptr;
  UINT edge = 0;
  RECT rect{};
};

struct EdgeSlot {
  size_t monitor = 0;  // index into Observation::monitors
  UINT edge = 0;
};

// One of the demo's check boxes: where it shows, and whether a click in its
// middle reaches it (nothing covers it, it is on a monitor).
struct BoxView {
  std::string caption;
  RECT shown{};  // the part inside the form's client area, in screen coordinates
  bool reachable = false;
};

struct BarView {
  HWND hwnd = nullptr;
  RECT rect{};
  RECT client{};  // in screen coordinates
  UINT dpi = USER_DEFAULT_SCREEN_DPI;
  appbar::TAppBarPlacement placement = appbar::TAppBarPlacement::bpFloat;
  bool autoHide = false;
  bool alwaysOnTop = false;
  bool dontSlide = false;
  int dockWidth = 0, dockHeight = 0, minWidth = 0, maxWidth = 0, minHeight = 0, maxHeight = 0;
  bool sizing = true;
  int horizontalStep = 1, verticalStep = 1;
  bool floatLimits = false;
  int floatMinWidth = 0, floatMinHeight = 0;  // FloatRestrictions, in design units
  int floatMaxWidth = 0, floatMaxHeight = 0;
  bool autoHideBox = false;     // what the demo's "Auto hide" box shows
  bool alwaysOnTopBox = false;  // and its "Always on top" box
  std::vector<BoxView> boxes;   // the four check boxes, in the form's order
  std::vector<EdgeSlot> slots;  // auto-hide edges the shell gives it
  bool registered = false;
  bool maximised = false;
};

struct Observation {
  std::vector<MonitorView> monitors;  // the primary first
  std::vector<StripView> strips;      // the taskbar's, other programs' bars' and ours
  std::vector<StripView> otherBars;   // other programs' bars (their edge and window rectangle)
  HWND taskbar = nullptr;
  std::optional<BarView> bar;  // while the program runs
  size_t messageBoxes = 0;
  std::string lastMessageBox;
  bool menuOpen = false;

  // The monitor whose rectangle holds `r` wholly, if any.
  std::optional<size_t> MonitorHolding(const RECT& r) const;
  // The monitor sharing most of `r`, else the nearest, as Windows picks it.
  size_t MonitorNearest(const RECT& r) const;
  // Whether another monitor adjoins monitor `m` along `edge`, or with `reach`,
  // lies within that many pixels beyond it.
  bool SharesEdge(size_t m, UINT edge, int reach = 1) const;
  // Whether a point lies on some monitor.
  bool OnScreen(POINT p) const;
  // Whether the bar holds an auto-hide edge and is not out on it: on the
  // monitor's edge, or the work area's when it keeps off the taskbar.
  bool BarHidden() const;
  // The check box the point lies on, if any.
  const BoxView* BoxAt(POINT p) const;
};

Observation Observe();

// What the program and the desktop hold that must all be given back when the
// program ends; other programs' bars still open are not counted.
struct Resources {
  size_t windows = 0, timers = 0, thunks = 0, gdiObjects = 0, deviceContexts = 0, menus = 0, registryKeys = 0;
  bool operator==(const Resources&) const = default;
  std::string Text() const;
};
Resources ResourcesInUse();

// Small geometry the sessions share.
bool SameRect(const RECT& a, const RECT& b);
bool Contains(const RECT& outer, const RECT& inner);
bool Overlap(const RECT& a, const RECT& b);
std::string Text(const RECT& r);
// ABE_LEFT.. for a docked placement.
UINT EdgeOf(appbar::TAppBarPlacement placement);
const char* EdgeName(UINT edge);

}  // namespace sessions
