#include "tests/sessions/SessionInvariants.h"

#include <algorithm>
#include <cstdlib>

#include "AppBar/AppBarOptions.h"
#include "demo/sim/ScenarioCommand.h"

using namespace appbar;
using namespace appbar::forms;

namespace sessions {

namespace {

using scenario::Op;

// The thinnest a docked bar may be, in design units: its sizing frame on both
// sides with a small icon's room between them.
constexpr int kThinnest = 24;
// Floating sizes are compared in design units, which a DPI's rounding of the
// frame and caption may leave this far off.
constexpr int kFloatingSlack = 3;

std::optional<scenario::Command> CommandOf(const std::string& line) {
  const std::vector<scenario::Word> words = scenario::SplitWords(line);
  if (words.empty()) return std::nullopt;
  return scenario::ParseCommand(words);
}

std::optional<Violation> Broken(const char* invariant, std::string detail) {
  return Violation{invariant, std::move(detail)};
}

bool SideEdge(UINT edge) { return edge == ABE_LEFT || edge == ABE_RIGHT; }

const char* PlacementName(TAppBarPlacement placement) {
  return placement == TAppBarPlacement::bpFloat ? "float" : EdgeName(EdgeOf(placement));
}

std::string MonitorName(const Observation& o, size_t m) { return "monitor " + std::to_string(o.monitors[m].number); }

std::string Who(const Observation& o, HWND hwnd) {
  if (o.bar && hwnd == o.bar->hwnd) return "our bar";
  if (hwnd == o.taskbar) return "the taskbar";
  return "another program's bar";
}

// A monitor less the strips on it that `counts` takes, in registration order.
template <typename Counts>
RECT AreaLeft(const Observation& o, size_t m, Counts counts) {
  RECT area = o.monitors[m].screen;
  for (const StripView& s : o.strips) {
    // A strip that strays off its monitor still takes what it covers of one.
    if (!counts(s) || !Overlap(s.rect, o.monitors[m].screen)) continue;
    switch (s.edge) {
      case ABE_LEFT: area.left = std::max(area.left, s.rect.right); break;
      case ABE_TOP: area.top = std::max(area.top, s.rect.bottom); break;
      case ABE_RIGHT: area.right = std::min(area.right, s.rect.left); break;
      default: area.bottom = std::min(area.bottom, s.rect.top); break;
    }
  }
  return area;
}

// The monitor less every strip but `skip`'s.
RECT WorkLeft(const Observation& o, size_t m, HWND skip) {
  return AreaLeft(o, m, [&](const StripView& s) { return s.hwnd != skip; });
}

// A monitor less the taskbar's strip: where a floating window is kept. Other
// programs' bars coming and going move no window, on Windows neither.
RECT TaskbarLeaves(const Observation& o, size_t m) {
  return AreaLeft(o, m, [&](const StripView& s) { return s.hwnd == o.taskbar; });
}

// The side of `r` that faces `edge`, and the same side of `area`.
LONG Side(const RECT& r, UINT edge) {
  switch (edge) {
    case ABE_LEFT: return r.left;
    case ABE_TOP: return r.top;
    case ABE_RIGHT: return r.right;
    default: return r.bottom;
  }
}

bool Between(LONG value, LONG a, LONG b) { return std::min(a, b) <= value && value <= std::max(a, b); }

// The monitor a docked bar belongs to: the one whose edge hides it, else the one holding it.
std::optional<size_t> DockedMonitor(const Observation& o) {
  const BarView& bar = *o.bar;
  if (!bar.slots.empty()) return bar.slots.front().monitor;
  return o.MonitorHolding(bar.rect);
}

size_t BarMonitor(const Observation& o) {
  if (o.bar->placement != TAppBarPlacement::bpFloat) {
    if (auto m = DockedMonitor(o)) return *m;
  }
  return o.MonitorNearest(o.bar->rect);
}

bool OtherBarOnEdge(const Observation& o, UINT edge) {
  return std::any_of(o.otherBars.begin(), o.otherBars.end(), [&](const StripView& b) { return b.edge == edge; });
}

// Whether the work area of some monitor leaves the bar too little room on
// `placement`'s edge: less than its thickness across, or less than the
// thinnest bar along. Other bars, the taskbar or a small screen may take it;
// the bar then refuses the edge.
bool NoRoomOnSomeMonitor(const Observation& o, TAppBarPlacement placement) {
  const BarView& bar = *o.bar;
  const bool side = placement == TAppBarPlacement::bpLeft || placement == TAppBarPlacement::bpRight;
  const int thickness = side ? std::clamp(bar.dockWidth, bar.minWidth, std::max(bar.minWidth, bar.maxWidth))
                             : std::clamp(bar.dockHeight, bar.minHeight, std::max(bar.minHeight, bar.maxHeight));
  return std::any_of(o.monitors.begin(), o.monitors.end(), [&](const MonitorView& m) {
    const int across = side ? m.work.right - m.work.left : m.work.bottom - m.work.top;
    const int along = side ? m.work.bottom - m.work.top : m.work.right - m.work.left;
    return across < MulDiv(thickness, static_cast<int>(m.dpi), USER_DEFAULT_SCREEN_DPI) ||
           along < MulDiv(TAppBarDocking::MinThickness(placement), static_cast<int>(m.dpi), USER_DEFAULT_SCREEN_DPI);
  });
}

std::optional<Violation> CheckStrips(const Observation& o) {
  for (size_t i = 0; i < o.strips.size(); ++i) {
    const StripView& s = o.strips[i];
    if (!o.MonitorHolding(s.rect)) {
      return Broken("work-area", "the strip the shell keeps for " + Who(o, s.hwnd) + " on the " + EdgeName(s.edge) +
                                     " edge, " + Text(s.rect) + ", does not lie on one monitor");
    }
    for (size_t j = 0; j < i; ++j) {
      if (Overlap(s.rect, o.strips[j].rect)) {
        return Broken("work-area", "the strips of " + Who(o, o.strips[j].hwnd) + " (" + Text(o.strips[j].rect) +
                                       ") and of " + Who(o, s.hwnd) + " (" + Text(s.rect) + ") overlap");
      }
    }
  }
  for (size_t m = 0; m < o.monitors.size(); ++m) {
    const RECT expected = WorkLeft(o, m, nullptr);
    if (!SameRect(expected, o.monitors[m].work)) {
      return Broken("work-area", "the work area of " + MonitorName(o, m) + " is " + Text(o.monitors[m].work) +
                                     ", the monitor less the strips on it is " + Text(expected));
    }
  }
  if (!o.bar) return std::nullopt;
  const BarView& bar = *o.bar;
  const auto ours =
      std::find_if(o.strips.begin(), o.strips.end(), [&](const StripView& s) { return s.hwnd == bar.hwnd; });
  if (bar.placement == TAppBarPlacement::bpFloat || !bar.slots.empty()) {
    if (ours != o.strips.end()) {
      return Broken("work-area", std::string("the shell keeps ") + Text(ours->rect) + " for our bar, which " +
                                     (bar.placement == TAppBarPlacement::bpFloat ? "floats" : "auto-hides"));
    }
  } else if (ours == o.strips.end() || !SameRect(ours->rect, bar.rect) || ours->edge != EdgeOf(bar.placement)) {
    return Broken("work-area",
                  std::string("our bar is docked ") + PlacementName(bar.placement) + " at " + Text(bar.rect) +
                      ", the shell keeps " +
                      (ours == o.strips.end() ? std::string("nothing")
                                              : Text(ours->rect) + " on the " + EdgeName(ours->edge) + " edge") +
                      " for it");
  }
  return std::nullopt;
}

// `placed`: the line moved or sized the bar, or it came to the screen.
std::optional<Violation> CheckPlace(const Observation& o, bool afterDisplayChange, bool placed) {
  const BarView& bar = *o.bar;
  const RECT& r = bar.rect;
  if (r.right <= r.left || r.bottom <= r.top) return Broken("on-monitor", "the bar is " + Text(r) + ", of no size");
  if (bar.placement == TAppBarPlacement::bpFloat) {
    if (bar.maximised) return std::nullopt;  // the window manager's doing, as the user asked
    if (!bar.slots.empty()) return Broken("auto-hide", "the bar floats, yet holds an auto-hide edge");
    // Some of it must show, for the mouse to take it: dragged by an empty
    // spot of its body, its caption may go over the screen's top.
    const bool reachable = std::any_of(o.monitors.begin(), o.monitors.end(), [&](const MonitorView& m) {
      RECT shown{};
      return IntersectRect(&shown, &r, &m.screen) && shown.right - shown.left >= 24 && shown.bottom - shown.top >= 8;
    });
    if (!reachable) return Broken("on-monitor", "the floating bar at " + Text(r) + " shows on no monitor");
    const size_t m = o.MonitorNearest(r);
    const RECT area = TaskbarLeaves(o, m);
    const RECT& screen = o.monitors[m].screen;
    // A floating minimum the area cannot hold makes the bar as small as it
    // can go: as large as the work area it was last placed in. The taskbar
    // growing since moves no floating window, so it may then be larger than
    // what is left, though never than its monitor.
    const auto tooLarge = [&](LONG extent, LONG room, LONG screenExtent, int minimum) {
      const bool cannotShrink = bar.floatLimits && minimum != 0 &&
                                MulDiv(minimum, static_cast<int>(bar.dpi), USER_DEFAULT_SCREEN_DPI) >= room;
      return extent > (cannotShrink ? screenExtent : room);
    };
    // A taskbar growing under a floating window moves it no more than on
    // Windows: only where it is placed must it fit.
    if ((placed || afterDisplayChange) &&
        (tooLarge(r.right - r.left, area.right - area.left, screen.right - screen.left, bar.floatMinWidth) ||
         tooLarge(r.bottom - r.top, area.bottom - area.top, screen.bottom - screen.top, bar.floatMinHeight))) {
      return Broken("on-monitor", "the floating bar at " + Text(r) + " is larger than " + MonitorName(o, m) +
                                      " less the taskbar, " + Text(area));
    }
    bool inside = false;
    for (size_t n = 0; n < o.monitors.size(); ++n) inside = inside || Contains(TaskbarLeaves(o, n), r);
    if (afterDisplayChange && !inside) {
      return Broken("on-monitor", "after a display change the floating bar at " + Text(r) +
                                      " does not lie wholly in any monitor less the taskbar");
    }
    return std::nullopt;
  }
  const UINT edge = EdgeOf(bar.placement);
  if (bar.slots.size() > 1 || (!bar.slots.empty() && bar.slots.front().edge != edge)) {
    return Broken("auto-hide", std::string("the bar is docked ") + EdgeName(edge) +
                                   " and holds the auto-hide slot of the " + EdgeName(bar.slots.front().edge) +
                                   " edge of " + MonitorName(o, bar.slots.front().monitor) +
                                   (bar.slots.size() > 1 ? " and more" : ""));
  }
  if (!bar.slots.empty()) {
    const size_t m = bar.slots.front().monitor;
    const MonitorView& mv = o.monitors[m];
    if (!bar.autoHide) return Broken("auto-hide", "AutoHide is off, yet the bar holds an auto-hide edge");
    // Nor may its hidden body show on a monitor a little way off that edge.
    const LONG beyond = edge == ABE_LEFT    ? mv.screen.left - r.left
                        : edge == ABE_TOP   ? mv.screen.top - r.top
                        : edge == ABE_RIGHT ? r.right - mv.screen.right
                                            : r.bottom - mv.screen.bottom;
    if (o.SharesEdge(m, edge, static_cast<int>(beyond))) {
      return Broken("auto-hide", std::string("the bar hides on the ") + EdgeName(edge) + " edge of " +
                                     MonitorName(o, m) + ", which another monitor adjoins or its body reaches");
    }
    const bool acrossInside = SideEdge(edge) ? r.top >= mv.screen.top && r.bottom <= mv.screen.bottom
                                             : r.left >= mv.screen.left && r.right <= mv.screen.right;
    const int strip = 2 * GetSystemMetricsForDpi(SideEdge(edge) ? SM_CXBORDER : SM_CYBORDER, mv.dpi);
    const int inward = edge == ABE_LEFT || edge == ABE_TOP ? 1 : -1;
    // Kept within the work area, it keeps the length the taskbar leaves where
    // other bars leave the work area shorter than the thinnest bar.
    RECT workOrLength = mv.work;
    const RECT taskbarLeaves = TaskbarLeaves(o, m);
    if (SideEdge(edge)) {
      workOrLength.top = taskbarLeaves.top;
      workOrLength.bottom = taskbarLeaves.bottom;
    } else {
      workOrLength.left = taskbarLeaves.left;
      workOrLength.right = taskbarLeaves.right;
    }
    bool placed = false;
    for (const RECT& bounds : {mv.screen, mv.work, workOrLength}) {
      const LONG outer = Side(bounds, edge);
      const bool shown = Contains(bounds, r) && Side(r, edge) == outer;
      // Hidden: only the strip stays inside the bounds, on the bar's inner side.
      const LONG inner = SideEdge(edge) ? (inward > 0 ? r.right : r.left) : (inward > 0 ? r.bottom : r.top);
      const bool hidden = inner == outer + inward * strip;
      placed = placed || shown || hidden;
    }
    if (!placed || !acrossInside) {
      return Broken("on-monitor", std::string("auto-hidden on the ") + EdgeName(edge) + " edge of " +
                                      MonitorName(o, m) + " " + Text(mv.screen) + ", the bar at " + Text(r) +
                                      " is neither out on that edge nor hidden with its " + std::to_string(strip) +
                                      "-pixel strip there");
    }
    return std::nullopt;
  }
  const std::optional<size_t> m = o.MonitorHolding(r);
  if (!m) {
    return Broken("on-monitor",
                  std::string("docked ") + EdgeName(edge) + ", the bar at " + Text(r) + " does not lie on one monitor");
  }
  const RECT left = WorkLeft(o, *m, bar.hwnd);
  if (!Between(Side(r, edge), Side(o.monitors[*m].screen, edge), Side(left, edge))) {
    return Broken("on-monitor", std::string("docked ") + EdgeName(edge) + " at " + Text(r) +
                                    ", the bar is not on the " + EdgeName(edge) + " edge of " + MonitorName(o, *m) +
                                    " " + Text(o.monitors[*m].screen) + " or beside the bars there");
  }
  // Hidden, all but its strip would lie beyond the edge: a monitor there
  // refuses the edge as one adjoining it does.
  const int across = SideEdge(edge) ? r.right - r.left : r.bottom - r.top;
  const int hiddenStrip = 2 * GetSystemMetricsForDpi(SideEdge(edge) ? SM_CXBORDER : SM_CYBORDER, o.monitors[*m].dpi);
  if (bar.autoHide && !o.SharesEdge(*m, edge, across - hiddenStrip)) {
    return Broken("auto-hide", std::string("AutoHide is on and no monitor adjoins the ") + EdgeName(edge) +
                                   " edge of " + MonitorName(o, *m) + ", yet the bar docks there as an ordinary bar");
  }
  return std::nullopt;
}

std::optional<Violation> CheckThickness(const Observation& o) {
  const BarView& bar = *o.bar;
  if (bar.placement == TAppBarPlacement::bpFloat) return std::nullopt;
  const std::optional<size_t> m = DockedMonitor(o);
  if (!m) return std::nullopt;  // on no monitor: CheckPlace said so
  const MonitorView& mv = o.monitors[*m];
  const UINT edge = EdgeOf(bar.placement);
  const bool side = SideEdge(edge);
  const int extent = side ? mv.screen.right - mv.screen.left : mv.screen.bottom - mv.screen.top;
  const int extentDesign = MulDiv(extent, USER_DEFAULT_SCREEN_DPI, static_cast<int>(mv.dpi));
  const int chosen = side ? std::max(std::min(bar.dockWidth, bar.maxWidth), bar.minWidth)
                          : std::max(std::min(bar.dockHeight, bar.maxHeight), bar.minHeight);
  const int design = std::clamp(chosen, kThinnest, std::max(extentDesign / 2, kThinnest));
  const int expected = MulDiv(design, static_cast<int>(mv.dpi), USER_DEFAULT_SCREEN_DPI);
  const int actual = side ? bar.rect.right - bar.rect.left : bar.rect.bottom - bar.rect.top;
  // Where other bars leave less room than that, the bar may take what is left.
  const RECT left = WorkLeft(o, *m, bar.hwnd);
  const int room = side ? left.right - left.left : left.bottom - left.top;
  const bool squeezed = bar.slots.empty() && actual < expected && actual >= room - 1;
  if (std::abs(actual - expected) > 1 && !squeezed) {
    return Broken("thickness", std::string("docked ") + EdgeName(edge) + " on " + MonitorName(o, *m) + " at " +
                                   std::to_string(mv.dpi) + " DPI, the bar is " + std::to_string(actual) +
                                   " pixels thick, its design thickness " + std::to_string(design) + " is " +
                                   std::to_string(expected));
  }
  return std::nullopt;
}

// Whether `now` is `before` plus whole steps, or at one of the bounds a sizing stops at.
// Steps count from the thickness the bar had when the drag started: the
// stored one, or the limit it was held at.
bool WholeSteps(int before, int now, int step, std::initializer_list<int> bounds) {
  if (step <= 1 || now == before) return true;
  if ((now - before) % step == 0) return true;
  // bounds: the thinnest bar, the bar's least and most, half its monitor.
  const int thinnest = bounds.begin()[0];
  const int least = bounds.begin()[1];
  const int most = std::max(least, bounds.begin()[2]);
  const int shown = std::clamp(std::clamp(before, least, most), thinnest, std::max(thinnest, bounds.begin()[3]));
  if ((now - std::clamp(before, least, most)) % step == 0 || (now - shown) % step == 0) return true;
  return std::find(bounds.begin(), bounds.end(), now) != bounds.end();
}

// Where a line presses the left button, the cursor stopping at the nearest monitor.
std::optional<POINT> PressPoint(const std::optional<scenario::Command>& c, const Observation& o) {
  if (!c || !(c->op == Op::Drag || c->op == Op::DoubleClick || (c->op == Op::Click && !c->on))) return std::nullopt;
  const POINT p{c->numbers[0], c->numbers[1]};
  const RECT& m = o.monitors[o.MonitorNearest(RECT{p.x, p.y, p.x + 1, p.y + 1})].screen;
  return POINT{std::clamp(p.x, m.left, m.right - 1), std::clamp(p.y, m.top, m.bottom - 1)};
}

// Whether a press at `p` takes a floating bar's sizing frame: its border, not its caption or client area.
bool OnFloatingFrame(const BarView& bar, POINT p) {
  const RECT& r = bar.rect;
  const RECT& c = bar.client;
  const RECT inside{c.left, r.top + GetSystemMetricsForDpi(SM_CYFRAME, bar.dpi), c.right, c.bottom};
  return bar.placement == TAppBarPlacement::bpFloat && PtInRect(&r, p) && !PtInRect(&inside, p);
}

// Whether two bars bound a floating window alike. The settings restore the
// floating limits only where the program asks them to; otherwise a start
// brings back the form's own, and a size the earlier ones gave goes with them.
bool SameFloatLimits(const BarView& a, const BarView& b) {
  if (a.floatLimits != b.floatLimits) return false;
  return !a.floatLimits || (a.floatMinWidth == b.floatMinWidth && a.floatMinHeight == b.floatMinHeight &&
                            a.floatMaxWidth == b.floatMaxWidth && a.floatMaxHeight == b.floatMaxHeight);
}

}  // namespace

std::optional<Violation> SessionChecker::AfterLine(const std::string& line, const Observation& now) {
  const std::optional<scenario::Command> c = CommandOf(line);
  const Op op = c ? c->op : Op::Print;
  if ((op == Op::Close || op == Op::Restart) && FBefore->bar) {
    // Limits written but not yet applied would apply at the start: not the same bar.
    FClosed = FLimitsWaiting ? std::nullopt : FBefore;
  } else if (!FBefore->bar && op != Op::Start && op != Op::Print && op != Op::Expect) {
    FClosed.reset();  // the desk changed while the program was closed
  }
  std::optional<Violation> broken;
  const auto check = [&](std::optional<Violation> found) {
    if (!broken) broken = std::move(found);
  };
  // A store the session itself set up may fail to save, and the program says so.
  if (op == Op::SetValue || op == Op::DeleteValue || (op == Op::Set && c->name.starts_with("AppBar1.RegistrySaver")))
    FStoreArranged = true;
  if (op == Op::SetValue || op == Op::DeleteValue) {
    // The stored settings are what the session wrote, not what the user chose.
    FFloatDesign.reset();
    FChosen.reset();
  }
  if (op == Op::Set && (c->name == "AppBar1.AutoHide" || c->name == "AppBar1.AlwaysOnTop"))
    FBoxesStale = true;
  else if (op == Op::Start || op == Op::Restart)
    FBoxesStale = false;
  if (now.messageBoxes > FBefore->messageBoxes && !FStoreArranged)
    check(Broken("error", "the program showed \"" + now.lastMessageBox + "\""));
  if (now.bar) {
    const bool displayChange =
        op == Op::MonitorAdd || op == Op::MonitorRemove || op == Op::Screen || op == Op::Start || op == Op::Restart;
    // Docking limits and the switch that keeps a hidden bar off the taskbar
    // are plain fields: one written at run time acts from the bar's next
    // placement on, which the next click may bring.
    FLimitsWaitedBefore = FLimitsWaiting;
    if ((op == Op::Set &&
         (c->name.starts_with("AppBar1.Docking.M") || c->name == "AppBar1.DontSlideOnTaskBarWhenAutoHide")) ||
        (op == Op::Check && c->name == "Don't slide on taskbar when Auto Hide"))
      FLimitsWaiting = true;
    else if (op == Op::Start || op == Op::Restart || !FBefore->bar || FBefore->bar->placement != now.bar->placement ||
             !SameRect(FBefore->bar->rect, now.bar->rect))
      FLimitsWaiting = false;
    // Placement first: thickness and the strip only mean something on a monitor.
    const bool placed =
        !FBefore->bar || FBefore->bar->placement != now.bar->placement || !SameRect(FBefore->bar->rect, now.bar->rect);
    std::optional<Violation> place = CheckPlace(now, displayChange, placed);
    const bool onMonitor = !place;
    check(std::move(place));
    if (onMonitor && !FLimitsWaiting) check(CheckThickness(now));
    check(CheckFloatingSize(line, now));
  }
  check(CheckStrips(now));
  check(CheckSettings(line, now));
  if (op == Op::Start || op == Op::Restart) check(CheckRestore(now));
  FBefore = now;
  return broken;
}

std::optional<Violation> SessionChecker::CheckSettings(const std::string& line, const Observation& now) {
  if (!now.bar) return std::nullopt;
  const BarView& bar = *now.bar;
  const std::optional<scenario::Command> c = CommandOf(line);
  const Op op = c ? c->op : Op::Wait;
  const auto chosen = [](const BarView& b) {
    return Chosen{b.autoHide, b.alwaysOnTop, b.dockWidth, b.dockHeight, b.placement};
  };
  // A program writing a property changes what the user chose; the boxes show only what they set.
  if (op == Op::Set) {
    FChosen = chosen(bar);
    return std::nullopt;
  }
  if (!FChosen) FChosen = chosen(bar);
  Chosen expected = *FChosen;
  const bool started = !FBefore->bar || op == Op::Restart;
  bool placementFree = false;  // the user moved the bar: any placement may follow
  bool sizesFree = false;      // the user sized it
  std::vector<TAppBarPlacement> placements{expected.placement};
  if (started) FLastClick.reset();  // a new window: no press of the old one pairs with it
  if (!started) {
    const BarView& was = *FBefore->bar;
    // Off the screen when the line pressed nowhere.
    const POINT at = PressPoint(c, *FBefore).value_or(POINT{-100000, -100000});
    // A box the user's click may have toggled: a tick that reached it toggles
    // it; one that did not (a menu open, the box covered or off the screen, the
    // bar hidden and coming out under the click) may or may not; a click on
    // the box, or on a hidden bar it brings out, may.
    const bool leftPress = op == Op::Drag || op == Op::DoubleClick || op == Op::Press || (op == Op::Click && !c->on);
    const bool wasHidden = FBefore->BarHidden();
    const auto toggle = [&](const std::string& caption, bool before, bool now, bool& expectedValue) {
      const BoxView* box = nullptr;
      for (const BoxView& b : was.boxes) box = b.caption == caption ? &b : box;
      if (op == Op::Check && c->name == caption) {
        // Limits waiting to apply may resize the bar as the cursor comes to
        // show it, and the box move away from under the click.
        expectedValue = box->reachable && !FBefore->menuOpen && !wasHidden && !FLimitsWaitedBefore ? !before : now;
      } else if (leftPress && ((wasHidden && PtInRect(&was.rect, at)) || FBefore->BoxAt(at) == box)) {
        expectedValue = now;
      } else if (op == Op::DoubleClick) {
        // Its first click may move the bar (a box it ticked, a docking), and
        // the second then hits the box that has come under the cursor. With
        // limits waiting, a first click on the bar's border applies them and
        // the box the second one hits is seen only in between.
        if (FLimitsWaitedBefore && PtInRect(&was.rect, at)) expectedValue = now;
        for (const BoxView& b : bar.boxes) {
          if (b.caption == caption && PtInRect(&b.shown, at)) expectedValue = now;
        }
      }
    };
    toggle("Auto hide", was.autoHide, bar.autoHide, expected.autoHide);
    toggle("Always on top", was.alwaysOnTop, bar.alwaysOnTop, expected.alwaysOnTop);
    if (op == Op::Drag || op == Op::Press || op == Op::Release) placementFree = true;
    // Only a drag from the border that sizes a docked bar sizes it.
    sizesFree = op == Op::Press || op == Op::Release ||
                (op == Op::Drag && was.placement != TAppBarPlacement::bpFloat && PtInRect(&was.rect, at) &&
                 !PtInRect(&was.client, at));
    // Two left presses on one spot are a double click: a click after a click,
    // or after the press that started a drag. Lines that only change the desk
    // (monitors, the taskbar, other bars, properties) take no time and press
    // nothing, so they may come between; any other input starts over.
    const bool leftClick = op == Op::Click && !c->on;
    if (op == Op::DoubleClick || (leftClick && FLastClick && FLastClick->x == at.x && FLastClick->y == at.y))
      placementFree = true;
    const bool input = op == Op::Move || op == Op::Press || op == Op::Release || op == Op::Click ||
                       op == Op::DoubleClick || op == Op::Drag || op == Op::Key || op == Op::Menu || op == Op::Check ||
                       op == Op::Wait;
    if (leftClick || op == Op::Drag)
      FLastClick = at;
    else if (input)
      FLastClick.reset();
    if (op == Op::Menu) {
      // A docking the edge has no room for is refused: the bar stays as it was.
      static const std::pair<const char*, TAppBarPlacement> items[] = {{"Dock to Left", TAppBarPlacement::bpLeft},
                                                                       {"Dock to Top", TAppBarPlacement::bpTop},
                                                                       {"Dock to Right", TAppBarPlacement::bpRight},
                                                                       {"Dock to Bottom", TAppBarPlacement::bpBottom},
                                                                       {"Undock", TAppBarPlacement::bpFloat}};
      for (const auto& [caption, placement] : items) {
        if (c->name == caption) placements.push_back(placement);
      }
      if (c->name == "Undock") placements = {TAppBarPlacement::bpFloat};
    }
  }
  // A docking refused for want of room is no change the user made, nor one a desk change may make.
  // The room after the line is not always the room the bar saw: the shell
  // tells the bars of a moved taskbar or monitor one after another, and the
  // bar may find its edge full before other programs' bars have made room.
  // So may a bar starting among other programs' bars, which are told of it
  // only once it has asked for its edge (the restore check excuses the same).
  const bool deskChanged = op == Op::Taskbar || op == Op::NoTaskbar || op == Op::MonitorAdd ||
                           op == Op::MonitorRemove || op == Op::MonitorDpi || op == Op::Screen || op == Op::BarAdd ||
                           op == Op::BarRemove || op == Op::ShellRestart || op == Op::Start || op == Op::Restart;
  if (expected.placement != TAppBarPlacement::bpFloat &&
      (OtherBarOnEdge(now, EdgeOf(expected.placement)) ||
       (bar.placement == TAppBarPlacement::bpFloat &&
        (NoRoomOnSomeMonitor(now, expected.placement) || (deskChanged && !now.otherBars.empty())))))
    placementFree = true;
  const std::string after = "after \"" + line + "\"";
  if (bar.autoHide != expected.autoHide) {
    return Broken("settings", after + " AutoHide is " + (bar.autoHide ? "on" : "off") + ", the user left it " +
                                  (expected.autoHide ? "on" : "off"));
  }
  if (bar.alwaysOnTop != expected.alwaysOnTop) {
    return Broken("settings", after + " AlwaysOnTop is " + (bar.alwaysOnTop ? "on" : "off") + ", the user left it " +
                                  (expected.alwaysOnTop ? "on" : "off"));
  }
  if (!placementFree && std::find(placements.begin(), placements.end(), bar.placement) == placements.end()) {
    return Broken("settings", after + " the bar's placement is " + PlacementName(bar.placement) + ", the user chose " +
                                  PlacementName(placements.back()));
  }
  if (sizesFree && FBefore->bar) {
    const BarView& was = *FBefore->bar;
    const size_t m = BarMonitor(now);
    const MonitorView& mv = now.monitors[m];
    const int halfWidth = MulDiv(mv.screen.right - mv.screen.left, USER_DEFAULT_SCREEN_DPI, mv.dpi) / 2;
    const int halfHeight = MulDiv(mv.screen.bottom - mv.screen.top, USER_DEFAULT_SCREEN_DPI, mv.dpi) / 2;
    // Steps may also count from the thickness the bar showed when the line
    // began: a limit written since may have held it at another than stored.
    const auto shownBefore = [&](bool side) {
      const int pixels = side ? was.rect.right - was.rect.left : was.rect.bottom - was.rect.top;
      return MulDiv(pixels, USER_DEFAULT_SCREEN_DPI, static_cast<int>(mv.dpi));
    };
    const bool wasSide = was.placement == TAppBarPlacement::bpLeft || was.placement == TAppBarPlacement::bpRight;
    const bool wasDocked = was.placement != TAppBarPlacement::bpFloat && was.placement == bar.placement;
    const auto fromShown = [&](int now, int step, bool side) {
      return wasDocked && side == wasSide && step > 1 && (now - shownBefore(side)) % step == 0;
    };
    if ((!fromShown(bar.dockWidth, bar.horizontalStep, true) &&
         !WholeSteps(was.dockWidth, bar.dockWidth, bar.horizontalStep,
                     {kThinnest, bar.minWidth, bar.maxWidth, halfWidth})) ||
        (!fromShown(bar.dockHeight, bar.verticalStep, false) &&
         !WholeSteps(was.dockHeight, bar.dockHeight, bar.verticalStep,
                     {kThinnest, bar.minHeight, bar.maxHeight, halfHeight}))) {
      return Broken("settings", after + " the docking size went from " + std::to_string(was.dockWidth) + " x " +
                                    std::to_string(was.dockHeight) + " to " + std::to_string(bar.dockWidth) + " x " +
                                    std::to_string(bar.dockHeight) + ", not in whole steps of " +
                                    std::to_string(bar.horizontalStep) + " x " + std::to_string(bar.verticalStep));
    }
  } else if (bar.dockWidth != expected.dockWidth || bar.dockHeight != expected.dockHeight) {
    return Broken("settings", after + " the docking size is " + std::to_string(bar.dockWidth) + " x " +
                                  std::to_string(bar.dockHeight) + ", the user left it " +
                                  std::to_string(expected.dockWidth) + " x " + std::to_string(expected.dockHeight));
  }
  if (!FBoxesStale && (bar.autoHideBox != bar.autoHide || bar.alwaysOnTopBox != bar.alwaysOnTop)) {
    return Broken("settings", std::string("the boxes show Auto hide ") + (bar.autoHideBox ? "on" : "off") +
                                  " and Always on top " + (bar.alwaysOnTopBox ? "on" : "off") +
                                  ", the bar has AutoHide " + (bar.autoHide ? "on" : "off") + " and AlwaysOnTop " +
                                  (bar.alwaysOnTop ? "on" : "off"));
  }
  FChosen = chosen(bar);
  return std::nullopt;
}

std::optional<Violation> SessionChecker::CheckRestore(const Observation& now) {
  if (!FClosed || !now.bar) return std::nullopt;
  const Observation closed = *FClosed;
  FClosed.reset();
  // Other programs' bars come first or after ours by when they came; the room they leave may differ.
  if (!closed.otherBars.empty() || !now.otherBars.empty()) return std::nullopt;
  const BarView& was = *closed.bar;
  const BarView& bar = *now.bar;
  const int wasMonitor = closed.monitors[BarMonitor(closed)].number;
  const int monitor = now.monitors[BarMonitor(now)].number;
  std::string differs;
  if (bar.placement != was.placement)
    differs = std::string("placement ") + PlacementName(bar.placement) + ", was " + PlacementName(was.placement);
  else if (monitor != wasMonitor)
    differs = "monitor " + std::to_string(monitor) + ", was " + std::to_string(wasMonitor);
  else if (was.slots.empty() && !SameRect(bar.rect, was.rect) && SameFloatLimits(was, bar) &&
           (was.placement != TAppBarPlacement::bpFloat ||
            std::any_of(closed.monitors.begin(), closed.monitors.end(),
                        [&](const MonitorView& m) { return Contains(m.work, was.rect); }))) {
    differs = "rect " + Text(bar.rect) + ", was " + Text(was.rect);
  }
  if (!differs.empty()) return Broken("restore", "closed and started on the same desk, the bar has " + differs);
  return std::nullopt;
}

std::optional<Violation> SessionChecker::CheckFloatingSize(const std::string& line, const Observation& now) {
  const std::optional<scenario::Command> c = CommandOf(line);
  // A program's limits and the user's sizing on the frame give it a new size.
  const std::optional<POINT> pressed = PressPoint(c, *FBefore);
  if ((c && c->op == Op::Set) || (FBefore->bar && pressed && OnFloatingFrame(*FBefore->bar, *pressed))) {
    FFloatDesign.reset();
  }
  const BarView& bar = *now.bar;
  // A display change while docked cuts a kept floating rectangle larger than
  // its monitor's work area, as one floating is cut. Which monitor keeps it
  // does not show, so a size some monitor cannot hold is forgotten.
  const bool displays = c && (c->op == Op::MonitorAdd || c->op == Op::MonitorRemove || c->op == Op::MonitorDpi ||
                              c->op == Op::Screen || c->op == Op::Taskbar);
  if (bar.placement != TAppBarPlacement::bpFloat && displays && FFloatDesign) {
    for (const MonitorView& m : now.monitors) {
      const int dpi = static_cast<int>(m.dpi);
      if (MulDiv(FFloatDesign->cx, dpi, USER_DEFAULT_SCREEN_DPI) > m.work.right - m.work.left ||
          MulDiv(FFloatDesign->cy, dpi, USER_DEFAULT_SCREEN_DPI) > m.work.bottom - m.work.top)
        FFloatDesign.reset();
      if (!FFloatDesign) break;
    }
  }
  if (bar.placement != TAppBarPlacement::bpFloat || bar.floatLimits || bar.maximised || !now.otherBars.empty()) {
    // Limits size it, and other programs' bars may leave a work area it is cut to.
    if (bar.floatLimits || bar.maximised || !now.otherBars.empty()) FFloatDesign.reset();
    return std::nullopt;
  }
  const int width = bar.rect.right - bar.rect.left;
  const int height = bar.rect.bottom - bar.rect.top;
  const MonitorView& m = now.monitors[now.MonitorNearest(bar.rect)];
  if (width >= m.work.right - m.work.left - 1 || height >= m.work.bottom - m.work.top - 1) {
    // Cut to a work area: the size it had is gone, as the user would see it.
    FFloatDesign.reset();
    return std::nullopt;
  }
  const int dpi = static_cast<int>(bar.dpi);
  const SIZE design{MulDiv(width, USER_DEFAULT_SCREEN_DPI, dpi), MulDiv(height, USER_DEFAULT_SCREEN_DPI, dpi)};
  if (!FFloatDesign) {
    FFloatDesign = design;
    return std::nullopt;
  }
  if (std::abs(design.cx - FFloatDesign->cx) > kFloatingSlack ||
      std::abs(design.cy - FFloatDesign->cy) > kFloatingSlack) {
    return Broken("floating-size", "floating at " + std::to_string(dpi) + " DPI, the bar is " + std::to_string(width) +
                                       " x " + std::to_string(height) + " pixels, " + std::to_string(design.cx) +
                                       " x " + std::to_string(design.cy) + " design units; it was " +
                                       std::to_string(FFloatDesign->cx) + " x " + std::to_string(FFloatDesign->cy));
  }
  return std::nullopt;
}

}  // namespace sessions
