/*
 * Reads the simulated desktop into an Observation: each monitor with its work area and DPI, the
 * positioned bars holding no auto-hide slot, other programs' bars, message boxes and the open
 * menu. When the demo form has a window, it also fills a BarView of that window's geometry,
 * settings and check boxes. Observation's queries then answer from that snapshot by comparing
 * rectangles, except MonitorNearest, which asks the system again. The file also counts the
 * resources in use and holds the small rectangle helpers the sessions share.
 */
#include "tests/sessions/DeskObservation.h"

#include <algorithm>

#include "demo/Main.h"
#include "demo/sim/DesktopReport.h"
#include "platform/forms/WndProcThunks.h"
#include "platform/sim/drivers/Driver.h"

using namespace appbar;
using namespace appbar::forms;

namespace sessions {

namespace {

// Only BST_CHECKED counts; an indeterminate box reads as unchecked.
bool Checked(TCheckBox* box) { return SendMessage(box->Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED; }

// Needs a form with a window and an AppBar1, which Observe checks first; the slots it records
// index the monitors passed in, so that list must be the one stored in the same Observation.
BarView ObserveBar(TForm1& form, const std::vector<MonitorView>& monitors) {
  BarView bar;
  bar.hwnd = form.Handle();
  GetWindowRect(bar.hwnd, &bar.rect);
  GetClientRect(bar.hwnd, &bar.client);
  // Treats the client RECT as two POINTs and maps both corners to screen coordinates, so client
  // compares directly with rect and with box rectangles.
  MapWindowPoints(bar.hwnd, nullptr, reinterpret_cast<POINT*>(&bar.client), 2);
  bar.dpi = GetDpiForWindow(bar.hwnd);
  bar.maximised = IsZoomed(bar.hwnd) != FALSE;
  const TAppBar& appBar = *form.AppBar1;
  bar.placement = appBar.GetPlacement();
  bar.autoHide = appBar.AutoHide();
  bar.alwaysOnTop = appBar.AlwaysOnTop();
  bar.dontSlide = appBar.DontSlideOnTaskBarWhenAutoHide;
  const TAppBarDocking& docking = appBar.Docking();
  bar.dockWidth = docking.Width();
  bar.dockHeight = docking.Height();
  bar.minWidth = docking.MinWidth;
  bar.maxWidth = docking.MaxWidth;
  bar.minHeight = docking.MinHeight;
  bar.maxHeight = docking.MaxHeight;
  bar.sizing = appBar.Sizing().Enabled;
  bar.horizontalStep = appBar.Sizing().HorizontalIncrement;
  bar.verticalStep = appBar.Sizing().VerticalIncrement;
  bar.floatLimits = appBar.FloatRestrictions().Enabled;
  bar.floatMinWidth = appBar.FloatRestrictions().MinWidth();
  bar.floatMinHeight = appBar.FloatRestrictions().MinHeight();
  bar.floatMaxWidth = appBar.FloatRestrictions().MaxWidth();
  bar.floatMaxHeight = appBar.FloatRestrictions().MaxHeight();
  // The boxes are pushed in this order, which later code relies on when it reads bar.boxes.
  for (TCheckBox* box : {form.AlwaysOnTopCheck, form.AutoHideCheck, form.SlidingCheck, form.DontSlideCheck}) {
    // Where the script runner clicks it: the middle of what shows of it.
    BoxView view{box->Caption(), {}, false};
    GetWindowRect(box->Handle(), &view.shown);
    // IntersectRect clips shown to the client area in place; a hidden box, or one wholly outside
    // the client area, is left with an empty rectangle and stays unreachable.
    if (IsWindowVisible(box->Handle()) && IntersectRect(&view.shown, &view.shown, &bar.client)) {
      const POINT middle{(view.shown.left + view.shown.right) / 2, (view.shown.top + view.shown.bottom) / 2};
      // The middle must be on some monitor and the topmost window there must be the box itself, so
      // a box covered by another window or lying off every monitor is not reachable.
      view.reachable =
          MonitorFromPoint(middle, MONITOR_DEFAULTTONULL) != nullptr && WindowFromPoint(middle) == box->Handle();
    } else {
      view.shown = RECT{};
    }
    bar.boxes.push_back(std::move(view));
  }
  bar.autoHideBox = Checked(form.AutoHideCheck);
  bar.alwaysOnTopBox = Checked(form.AlwaysOnTopCheck);
  // Records every monitor and edge whose auto-hide slot the shell gives to this window, with m as
  // the index into monitors.
  for (size_t m = 0; m < monitors.size(); ++m) {
    for (UINT edge = ABE_LEFT; edge <= ABE_BOTTOM; ++edge) {
      if (sim::AutoHideBar(edge, monitors[m].handle) == bar.hwnd) bar.slots.push_back({m, edge});
    }
  }
  return bar;
}

}  // namespace

Observation Observe() {
  Observation o;
  for (HMONITOR handle : sim::DisplayMonitors()) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfo(handle, &info);
    o.monitors.push_back({handle, sim::MonitorNumber(handle), info.rcMonitor, info.rcWork, sim::MonitorDpi(handle)});
  }
  o.taskbar = sim::TaskbarWindow();
  // Tells whether a window owns an auto-hide slot on any known monitor; such bars stay out of
  // strips even when positioned.
  const auto holdsSlot = [&](HWND hwnd) {
    for (const MonitorView& m : o.monitors) {
      for (UINT edge = ABE_LEFT; edge <= ABE_BOTTOM; ++edge) {
        if (sim::AutoHideBar(edge, m.handle) == hwnd) return true;
      }
    }
    return false;
  };
  // ours stays null while there is no form or it has no window yet, so no registered bar is
  // mistaken for the demo's.
  const HWND ours = Form1 != nullptr && Form1->HandleAllocated() ? Form1->Handle() : nullptr;
  bool ourRegistration = false;
  for (const sim::AppBar& registered : sim::RegisteredBars()) {
    ourRegistration = ourRegistration || (ours != nullptr && registered.hwnd == ours);
    if (registered.positioned && !holdsSlot(registered.hwnd)) {
      o.strips.push_back({registered.hwnd, registered.edge, registered.rect});
    }
    // otherBars leaves out the taskbar and the demo's bar, and takes each window's current
    // rectangle rather than the registered one.
    if (registered.hwnd != o.taskbar && registered.hwnd != ours) {
      RECT r{};
      GetWindowRect(registered.hwnd, &r);
      o.otherBars.push_back({registered.hwnd, registered.edge, r});
    }
  }
  // bar stays empty unless the form has both a window and AppBar1, so every query tests it before
  // use.
  if (ours != nullptr && Form1->AppBar1 != nullptr) {
    o.bar = ObserveBar(*Form1, o.monitors);
    o.bar->registered = ourRegistration;
  }
  o.messageBoxes = sim::MessageBoxes().size();
  // lastMessageBox keeps the newest text, and stays empty when none has shown.
  if (o.messageBoxes > 0) o.lastMessageBox = sim::MessageBoxes().back();
  o.menuOpen = sim::IsMenuOpen();
  return o;
}

// The first monitor wholly holding r wins; a rectangle straddling two monitors gets none.
std::optional<size_t> Observation::MonitorHolding(const RECT& r) const {
  for (size_t m = 0; m < monitors.size(); ++m) {
    if (Contains(monitors[m].screen, r)) return m;
  }
  return std::nullopt;
}

// The system picks the monitor and the snapshot is searched for its handle; when it is not found,
// the answer falls back to index 0.
size_t Observation::MonitorNearest(const RECT& r) const {
  const HMONITOR nearest = MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST);
  for (size_t m = 0; m < monitors.size(); ++m) {
    if (monitors[m].handle == nearest) return m;
  }
  return 0;
}

// A reach below 1 counts as 1, so the band tested just outside the edge is at least one pixel
// wide. For example, with m at {0,0,1920,1080}, ABE_RIGHT and reach 1, a monitor whose left is
// 1920 overlaps [1920,1921) and shares the edge if its vertical span crosses [0,1080).
bool Observation::SharesEdge(size_t m, UINT edge, int reach) const {
  const RECT& s = monitors[m].screen;
  const LONG d = std::max(reach, 1);
  // [a0, a1) and [b0, b1) have pixels in common.
  const auto overlap = [](LONG a0, LONG a1, LONG b0, LONG b1) { return a0 < b1 && b0 < a1; };
  for (size_t n = 0; n < monitors.size(); ++n) {
    if (n == m) continue;
    const RECT& t = monitors[n].screen;
    // A left or right neighbour must overlap m's vertical span, and a top or bottom one its
    // horizontal span; corner-only contact does not count.
    const bool acrossX = t.top < s.bottom && s.top < t.bottom;
    const bool acrossY = t.left < s.right && s.left < t.right;
    if ((edge == ABE_LEFT && acrossX && overlap(t.left, t.right, s.left - d, s.left)) ||
        (edge == ABE_RIGHT && acrossX && overlap(t.left, t.right, s.right, s.right + d)) ||
        (edge == ABE_TOP && acrossY && overlap(t.top, t.bottom, s.top - d, s.top)) ||
        (edge == ABE_BOTTOM && acrossY && overlap(t.top, t.bottom, s.bottom, s.bottom + d))) {
      return true;
    }
  }
  return false;
}

// PtInRect leaves out the right and bottom sides, so a point on a monitor's right edge is off it
// unless a neighbour starts there.
bool Observation::OnScreen(POINT p) const {
  return std::any_of(monitors.begin(), monitors.end(), [&](const MonitorView& m) { return PtInRect(&m.screen, p); });
}

bool Observation::BarHidden() const {
  // Only the first slot the bar holds is judged, and a bar holding none is never hidden.
  if (!bar || bar->slots.empty()) return false;
  const MonitorView& m = monitors[bar->slots.front().monitor];
  const UINT edge = bar->slots.front().edge;
  const RECT& r = bar->rect;
  // Out, it lies on the edge of the bounds it docks within.
  const RECT& bounds = bar->dontSlide ? m.work : m.screen;
  const bool onEdge = (edge == ABE_LEFT && r.left == bounds.left) || (edge == ABE_TOP && r.top == bounds.top) ||
                      (edge == ABE_RIGHT && r.right == bounds.right) ||
                      (edge == ABE_BOTTOM && r.bottom == bounds.bottom);
  // For example, a left bar slid back so r.left lies left of bounds.left fails both tests and
  // counts as hidden.
  return !(onEdge && Contains(bounds, r));
}

// Returns the first box whose shown rectangle holds p; empty rectangles never match. The pointer
// lives only as long as this Observation.
const BoxView* Observation::BoxAt(POINT p) const {
  if (!bar) return nullptr;
  for (const BoxView& box : bar->boxes) {
    if (PtInRect(&box.shown, p)) return &box;
  }
  return nullptr;
}

std::string Resources::Text() const {
  return std::to_string(windows) + " windows, " + std::to_string(timers) + " timers, " + std::to_string(thunks) +
         " thunks, " + std::to_string(gdiObjects) + " GDI objects, " + std::to_string(deviceContexts) +
         " device contexts, " + std::to_string(menus) + " menus, " + std::to_string(registryKeys) + " registry handles";
}

Resources ResourcesInUse() {
  size_t otherBars = 0;
  // Windows of class OtherProgramBar are subtracted from the window count, so bars opened by other
  // programs do not count as the demo's.
  for (HWND top : sim::TopLevelWindows()) otherBars += sim::ClassOf(top) == "OtherProgramBar" ? 1 : 0;
  return {sim::WindowCount() - otherBars, sim::TimerCount(), ObjectInstancesInUse(),     sim::CreatedGdiObjectCount(),
          sim::OpenDeviceContextCount(),  sim::MenuCount(),  sim::OpenRegistryKeyCount()};
}

bool SameRect(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }

// Touching edges count as contained, so a rectangle contains itself.
bool Contains(const RECT& outer, const RECT& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// Half-open, so rectangles that only touch along a side do not overlap.
bool Overlap(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::string Text(const RECT& r) { return scenario::RectText(r); }

// Casts the enum value directly, so the docked placements must share their values with ABE_LEFT
// through ABE_BOTTOM.
UINT EdgeOf(TAppBarPlacement placement) { return static_cast<UINT>(placement); }

const char* EdgeName(UINT edge) {
  static const char* const names[] = {"left", "top", "right", "bottom"};
  // Indexed by the ABE_ value 0 through 3; any other value reads as none.
  return edge < 4 ? names[edge] : "none";
}

}  // namespace sessions
