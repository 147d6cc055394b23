/*
 * Produces the lines of random scenario scripts, one per step, from an Observation taken after the
 * previous step. NextLine first finishes what an earlier step started, an open menu or a reveal,
 * and otherwise draws among the kActions whose When fits whether the demo runs, with chance in
 * proportion to weight. Each action either writes a line or declines with nullopt, usually because
 * no point met its conditions, and a declined action is struck out before the next draw. FRandom
 * supplies every random choice, while FRevealing and FFullScreen carry state from one call to the
 * next.
 */
#include "tests/sessions/SessionGenerator.h"

#include <algorithm>
#include <vector>

#include "demo/Main.h"
#include "platform/sim/drivers/Driver.h"

using namespace appbar;
using namespace appbar::forms;

namespace sessions {

namespace {

// Joins the words with one space between each and none at either end.
std::string Words(std::initializer_list<std::string> words) {
  std::string line;
  for (const std::string& word : words) line += (line.empty() ? "" : " ") + word;
  return line;
}

std::string N(long value) { return std::to_string(value); }

struct Display {
  int width, height, dpi;
};
// Displays as people plug them in; the DPI goes with the size.
const std::vector<Display> kDisplays = {{1024, 768, 96},   {1280, 1024, 96},  {1366, 768, 96},   {800, 600, 96},
                                        {1600, 900, 120},  {1920, 1080, 120}, {1920, 1080, 144}, {1536, 1152, 144},
                                        {2560, 1440, 144}, {3840, 2160, 192}};
// DPIs a monitor may be switched to, drawn apart from the ones that go with each display size.
const std::vector<int> kDpis = {96, 120, 144, 192};
// Captions drawn from once a menu is open.
const std::vector<std::string> kMenuItems = {"Dock to Left", "Dock to Top", "Dock to Right", "Dock to Bottom",
                                             "Undock"};

// Settings a program may write at run time, with the values to draw.
struct Setting {
  const char* path;
  // Draws include both bounds; a highest of 1 marks a boolean setting, written True or False.
  int lowest, highest;
};
// The ranges overlap loosely: MinWidth may be drawn up to 1500 while MaxWidth is at most 600, so a
// minimum above the maximum can be set.
const std::vector<Setting> kSettings = {{"Docking.Width", 24, 200},
                                        {"Docking.Height", 24, 200},
                                        {"Docking.MinWidth", 0, 1500},
                                        {"Docking.MinHeight", 0, 1500},
                                        {"Docking.MaxWidth", 24, 600},
                                        {"Docking.MaxHeight", 24, 600},
                                        {"Sizing.HorizontalIncrement", 1, 16},
                                        {"Sizing.VerticalIncrement", 1, 16},
                                        {"FloatRestrictions.Enabled", 0, 1},
                                        {"FloatRestrictions.MinWidth", 100, 2500},
                                        {"FloatRestrictions.MinHeight", 100, 1500},
                                        {"FloatRestrictions.MaxWidth", 100, 800},
                                        {"FloatRestrictions.MaxHeight", 100, 800}};

}  // namespace

// The actions the sessions are made of, each with how often it comes.
const SessionGenerator::Action SessionGenerator::kActions[] = {
    {"drag the caption", 10, When::Running, &SessionGenerator::DragCaption},
    {"drag the body", 7, When::Running, &SessionGenerator::DragBody},
    {"size a docked bar", 7, When::Running, &SessionGenerator::SizeDocked},
    {"double click", 5, When::Running, &SessionGenerator::DoubleClick},
    {"right click for the menu", 9, When::Running, &SessionGenerator::RightClick},
    {"tick a check box", 8, When::Running, &SessionGenerator::CheckBox},
    {"touch a hidden bar", 5, When::Running, &SessionGenerator::Reveal},
    {"click elsewhere", 4, When::Running, &SessionGenerator::ClickElsewhere},
    {"wait", 4, When::Running, &SessionGenerator::Wait},
    {"restart the program", 3, When::Running, &SessionGenerator::Restart},
    {"close the program", 1, When::Running, &SessionGenerator::Close},
    {"start the program", 40, When::Closed, &SessionGenerator::Start},
    {"set a property", 2, When::Running, &SessionGenerator::SetProperty},
    {"attach a monitor", 4, When::Always, &SessionGenerator::AddMonitor},
    {"detach a monitor", 3, When::Always, &SessionGenerator::RemoveMonitor},
    {"change a monitor's DPI", 3, When::Always, &SessionGenerator::MonitorDpi},
    {"change the resolution", 2, When::Always, &SessionGenerator::ScreenSize},
    {"move the taskbar", 2, When::Always, &SessionGenerator::MoveTaskbar},
    {"restart the shell", 2, When::Always, &SessionGenerator::RestartShell},
    {"open another program's bar", 2, When::Always, &SessionGenerator::AddBar},
    {"close another program's bar", 2, When::Always, &SessionGenerator::RemoveBar},
    {"open or close a full-screen program", 2, When::Always, &SessionGenerator::FullScreen},
    {"cancel a log-off", 1, When::Always, &SessionGenerator::LogOffCancelled},
};

std::string SessionGenerator::NextLine(const Observation& now) {
  const bool running = now.bar.has_value();
  // With the menu open, 15 in 100 steps try a click off the bar first, and the rest, plus any
  // click that finds no spot, choose a menu item.
  if (running && now.menuOpen) {
    // A click off the bar closes the menu; where the bar covers every
    // monitor there is no such spot, and an item is chosen after all.
    if (!FRandom.Percent(85)) {
      if (std::optional<std::string> click = ClickElsewhere(now)) return *click;
    }
    return "menu \"" + FRandom.Pick(kMenuItems) + "\"";
  }
  // A reveal is always followed by a wait of 1100 to 1600 ms while the program still runs.
  if (running && FRevealing) {
    FRevealing = false;
    return "wait " + N(FRandom.Between(1100, 1600));
  }
  // Cleared here too, so a reveal is dropped once the program no longer runs.
  FRevealing = false;
  std::vector<const Action*> open;
  for (const Action& action : kActions) {
    // Always actions join either way; Running ones join only while the bar exists, Closed ones
    // only while it does not.
    if (action.when == When::Always || (action.when == When::Running) == running) open.push_back(&action);
  }
  while (!open.empty()) {
    int total = 0;
    for (const Action* action : open) total += action->weight;
    // Weighted draw: with weights 10, 7, 7 the total is 24, and a draw of 12 passes the first (12
    // - 10 = 2), then stops on the second since 2 < 7.
    int draw = FRandom.Between(0, total - 1);
    auto chosen = open.begin();
    while (draw >= (*chosen)->weight) draw -= (*chosen++)->weight;
    if (std::optional<std::string> line = (this->*(*chosen)->make)(now)) return *line;
    // Striking out the declined action ends the loop once every action has declined, leaving the
    // plain wait below.
    open.erase(chosen);
  }
  return "wait 100";
}

// Picks a monitor uniformly, then a point on it, and 40 in 100 points are pulled to between 0 and
// 12 pixels inside one of its four sides.
POINT SessionGenerator::ScreenPoint(const Observation& o) {
  const RECT& m = FRandom.Pick(o.monitors).screen;
  POINT p{FRandom.Between(m.left, m.right - 1), FRandom.Between(m.top, m.bottom - 1)};
  if (FRandom.Percent(40)) {
    const int in = FRandom.Between(0, 12);
    switch (FRandom.Below(4)) {
      case 0: p.x = m.left + in; break;
      case 1: p.y = m.top + in; break;
      case 2: p.x = m.right - 1 - in; break;
      default: p.y = m.bottom - 1 - in; break;
    }
  }
  return p;
}

std::optional<POINT> SessionGenerator::CaptionPoint(const Observation& o) {
  const BarView& bar = *o.bar;
  // Only a floating bar is given a caption point, and y is the caption's middle row just below the
  // top frame, measured at the bar's DPI.
  if (bar.placement != TAppBarPlacement::bpFloat) return std::nullopt;
  const RECT& r = bar.rect;
  const int y = r.top + GetSystemMetricsForDpi(SM_CYFRAME, bar.dpi) + GetSystemMetricsForDpi(SM_CYCAPTION, bar.dpi) / 2;
  for (int tries = 0; tries < 10; ++tries) {
    // Clear of the icon on the left and the buttons on the right.
    const POINT p{FRandom.Between(r.left + (r.right - r.left) / 5, r.right - (r.right - r.left) / 3), y};
    // The point must be on a monitor, the bar must be the window under it, and it must lie outside
    // the client area so the press lands on the caption.
    if (o.OnScreen(p) && WindowFromPoint(p) == bar.hwnd && !PtInRect(&bar.client, p)) return p;
  }
  return std::nullopt;
}

// Up to 20 tries for a point on screen, over the bar and with no control under it; ControlAtPos
// takes client coordinates, hence the subtraction of the client origin.
std::optional<POINT> SessionGenerator::EmptySpot(const Observation& o) {
  const BarView& bar = *o.bar;
  const RECT& c = bar.client;
  if (c.right <= c.left || c.bottom <= c.top) return std::nullopt;
  for (int tries = 0; tries < 20; ++tries) {
    const POINT p{FRandom.Between(c.left, c.right - 1), FRandom.Between(c.top, c.bottom - 1)};
    if (o.OnScreen(p) && WindowFromPoint(p) == bar.hwnd &&
        Form1->ControlAtPos(POINT{p.x - c.left, p.y - c.top}) == nullptr) {
      return p;
    }
  }
  return std::nullopt;
}

// The sizing border is the strip between client and window rectangles on the inner side: right of
// the client for a left bar, left of it for a right bar, below for a top bar, above for a bottom
// one. A floating or hidden bar, or one with no such strip, gets no point.
std::optional<POINT> SessionGenerator::SizingPoint(const Observation& o) {
  const BarView& bar = *o.bar;
  if (bar.placement == TAppBarPlacement::bpFloat || o.BarHidden()) return std::nullopt;
  const RECT& r = bar.rect;
  const RECT& c = bar.client;
  POINT p{};
  switch (bar.placement) {
    case TAppBarPlacement::bpLeft:
      if (r.right <= c.right) return std::nullopt;
      p = {FRandom.Between(c.right, r.right - 1), FRandom.Between(r.top, r.bottom - 1)};
      break;
    case TAppBarPlacement::bpRight:
      if (c.left <= r.left) return std::nullopt;
      p = {FRandom.Between(r.left, c.left - 1), FRandom.Between(r.top, r.bottom - 1)};
      break;
    case TAppBarPlacement::bpTop:
      if (r.bottom <= c.bottom) return std::nullopt;
      p = {FRandom.Between(r.left, r.right - 1), FRandom.Between(c.bottom, r.bottom - 1)};
      break;
    default:
      if (c.top <= r.top) return std::nullopt;
      p = {FRandom.Between(r.left, r.right - 1), FRandom.Between(r.top, c.top - 1)};
      break;
  }
  if (!o.OnScreen(p) || WindowFromPoint(p) != bar.hwnd) return std::nullopt;
  return p;
}

std::optional<std::string> SessionGenerator::DragCaption(const Observation& o) {
  const std::optional<POINT> from = CaptionPoint(o);
  if (!from) return std::nullopt;
  const POINT to = ScreenPoint(o);
  return Words({"drag", N(from->x), N(from->y), N(to.x), N(to.y), N(FRandom.Between(2, 8))});
}

std::optional<std::string> SessionGenerator::DragBody(const Observation& o) {
  const std::optional<POINT> from = EmptySpot(o);
  if (!from) return std::nullopt;
  const POINT to = ScreenPoint(o);
  return Words({"drag", N(from->x), N(from->y), N(to.x), N(to.y), N(FRandom.Between(2, 8))});
}

std::optional<std::string> SessionGenerator::SizeDocked(const Observation& o) {
  const std::optional<POINT> from = SizingPoint(o);
  if (!from) return std::nullopt;
  // Half the drags move by at most 40 pixels and half by up to 300, either way, along the axis the
  // bar sizes on.
  const int by = FRandom.Percent(50) ? FRandom.Between(-40, 40) : FRandom.Between(-300, 300);
  const bool side = o.bar->placement == TAppBarPlacement::bpLeft || o.bar->placement == TAppBarPlacement::bpRight;
  const POINT to{from->x + (side ? by : 0), from->y + (side ? 0 : by)};
  return Words({"drag", N(from->x), N(from->y), N(to.x), N(to.y), N(FRandom.Between(1, 6))});
}

std::optional<std::string> SessionGenerator::DoubleClick(const Observation& o) {
  // Half the time the caption is tried first; an empty spot is the fallback, so docked bars, which
  // have no caption point, still get double clicks.
  std::optional<POINT> at = FRandom.Percent(50) ? CaptionPoint(o) : std::nullopt;
  if (!at) at = EmptySpot(o);
  if (!at) return std::nullopt;
  return Words({"dblclick", N(at->x), N(at->y)});
}

std::optional<std::string> SessionGenerator::RightClick(const Observation& o) {
  const std::optional<POINT> at = EmptySpot(o);
  if (!at) return std::nullopt;
  return Words({"click", N(at->x), N(at->y), "right"});
}

std::optional<std::string> SessionGenerator::CheckBox(const Observation& o) {
  // Draws one box and declines when it is unreachable rather than trying the others, so this
  // action comes less often while boxes are covered.
  const BoxView& box = FRandom.Pick(o.bar->boxes);
  if (!box.reachable) return std::nullopt;
  return "check \"" + box.caption + "\"";
}

// Moves the pointer onto the part of the hidden bar still on its slot's monitor, declining when
// none of it is; FRevealing makes the next step a wait.
std::optional<std::string> SessionGenerator::Reveal(const Observation& o) {
  const BarView& bar = *o.bar;
  if (!o.BarHidden()) return std::nullopt;
  const RECT& m = o.monitors[bar.slots.front().monitor].screen;
  RECT on{};
  if (!IntersectRect(&on, &bar.rect, &m)) return std::nullopt;
  const POINT p{FRandom.Between(on.left, on.right - 1), FRandom.Between(on.top, on.bottom - 1)};
  FRevealing = true;
  return Words({"move", N(p.x), N(p.y)});
}

std::optional<std::string> SessionGenerator::ClickElsewhere(const Observation& o) {
  for (int tries = 0; tries < 10; ++tries) {
    const POINT p = ScreenPoint(o);
    // Only the bar's window rectangle is avoided, and if all ten points land on it the action
    // declines.
    if (!PtInRect(&o.bar->rect, p)) return Words({"click", N(p.x), N(p.y)});
  }
  return std::nullopt;
}

std::optional<std::string> SessionGenerator::Wait(const Observation&) {
  return "wait " + N(FRandom.Percent(50) ? FRandom.Between(50, 900) : FRandom.Between(1000, 4000));
}

std::optional<std::string> SessionGenerator::Restart(const Observation&) { return "restart"; }
std::optional<std::string> SessionGenerator::Close(const Observation&) { return "close"; }
std::optional<std::string> SessionGenerator::Start(const Observation&) { return "start"; }

std::optional<std::string> SessionGenerator::SetProperty(const Observation&) {
  const Setting& s = FRandom.Pick(kSettings);
  const int value = FRandom.Between(s.lowest, s.highest);
  const std::string path = std::string("AppBar1.") + s.path;
  if (s.highest == 1) return Words({"set", path, value != 0 ? "True" : "False"});
  return Words({"set", path, N(value)});
}

std::optional<std::string> SessionGenerator::AddMonitor(const Observation& o) {
  // At most four monitors. Each try puts a display flush against a random side of an existing one,
  // either aligned or shifted while still facing it by at least 100 pixels. For example, right of
  // {0,0,1920,1080}, a 1024x768 display starts at x 1920 with y from -668 to 980.
  if (o.monitors.size() >= 4) return std::nullopt;
  for (int tries = 0; tries < 8; ++tries) {
    const Display& d = FRandom.Pick(kDisplays);
    const RECT& beside = FRandom.Pick(o.monitors).screen;
    const bool aligned = FRandom.Percent(50);
    const int side = static_cast<int>(FRandom.Below(4));  // left, right, above, below
    RECT r{};
    if (side < 2) {
      const int x = side == 0 ? beside.left - d.width : beside.right;
      const int y = aligned ? beside.top : FRandom.Between(beside.top - d.height + 100, beside.bottom - 100);
      r = {x, y, x + d.width, y + d.height};
    } else {
      const int x = aligned ? beside.left : FRandom.Between(beside.left - d.width + 100, beside.right - 100);
      const int y = side == 2 ? beside.top - d.height : beside.bottom;
      r = {x, y, x + d.width, y + d.height};
    }
    const bool free =
        std::none_of(o.monitors.begin(), o.monitors.end(), [&](const MonitorView& m) { return Overlap(m.screen, r); });
    // A placement overlapping any monitor, or reaching 12000 or beyond from the origin in any
    // direction, is retried, and after eight failures the action declines.
    if (free && r.left > -12000 && r.top > -12000 && r.right < 12000 && r.bottom < 12000) {
      return Words({"monitor add", N(r.left), N(r.top), N(d.width), N(d.height), "dpi", N(d.dpi)});
    }
  }
  return std::nullopt;
}

std::optional<std::string> SessionGenerator::RemoveMonitor(const Observation& o) {
  // The first listed monitor is never drawn, so at least one always stays; the script names a
  // monitor by its number rather than its index.
  if (o.monitors.size() < 2) return std::nullopt;
  return "monitor remove " + N(o.monitors[FRandom.Between(1, static_cast<int>(o.monitors.size()) - 1)].number);
}

std::optional<std::string> SessionGenerator::MonitorDpi(const Observation& o) {
  return Words({"monitor dpi", N(FRandom.Pick(o.monitors).number), N(FRandom.Pick(kDpis))});
}

std::optional<std::string> SessionGenerator::ScreenSize(const Observation& o) {
  const Display& d = FRandom.Pick(kDisplays);
  // The new size is tested as a rectangle at the origin against every monitor after the first, and
  // the step declines on any overlap.
  const RECT primary{0, 0, d.width, d.height};
  for (size_t m = 1; m < o.monitors.size(); ++m) {
    if (Overlap(o.monitors[m].screen, primary)) return std::nullopt;
  }
  return Words({"screen", N(d.width), N(d.height)});
}

std::optional<std::string> SessionGenerator::MoveTaskbar(const Observation&) {
  // Below(4) gives 0 to 3, which EdgeName turns into left, top, right or bottom.
  return Words({"taskbar", EdgeName(static_cast<UINT>(FRandom.Below(4))), N(FRandom.Pick({30, 40, 48, 64, 100}))});
}

std::optional<std::string> SessionGenerator::RestartShell(const Observation&) { return "shell restart"; }

std::optional<std::string> SessionGenerator::AddBar(const Observation& o) {
  // At most three other programs' bars are open at once.
  if (o.otherBars.size() >= 3) return std::nullopt;
  // Mostly slim bars; now and then one that leaves an edge little room.
  const int thickness = FRandom.Percent(75) ? FRandom.Between(16, 120) : FRandom.Between(200, 900);
  return Words({"bar add", EdgeName(static_cast<UINT>(FRandom.Below(4))), N(thickness), "monitor",
                N(FRandom.Pick(o.monitors).number)});
}

std::optional<std::string> SessionGenerator::RemoveBar(const Observation& o) {
  if (o.otherBars.empty()) return std::nullopt;
  // The script names them by their titles' numbers.
  const std::string title = sim::TextOf(FRandom.Pick(o.otherBars).hwnd);
  // Takes what follows the first space in the title; a title without a space is passed whole,
  // since npos plus one wraps to 0.
  return "bar remove " + title.substr(title.find(' ') + 1);
}

std::optional<std::string> SessionGenerator::FullScreen(const Observation&) {
  // Open and close simply alternate, so FFullScreen records what the script itself last did and is
  // never read back from the desktop.
  FFullScreen = !FFullScreen;
  return FFullScreen ? "fullscreen open" : "fullscreen close";
}

std::optional<std::string> SessionGenerator::LogOffCancelled(const Observation&) { return "logoff cancelled"; }

}  // namespace sessions
