#include "bench/Table.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace bench {

namespace {

struct Row {
  std::string what;
  std::optional<double> figure;
  std::optional<double> floor;
  std::string unit;
  std::string goal;
  std::string note;
};

std::string Number(std::optional<double> value) {
  if (!value) return "n/a";
  char text[32];
  const double v = *value;
  std::snprintf(text, sizeof text, v >= 100 ? "%.0f" : v >= 10 ? "%.1f" : "%.2f", v);
  return text;
}

std::string Ratio(const Row& row) {
  if (!row.figure || !row.floor || *row.floor == 0) return "n/a";
  return Number(*row.figure / *row.floor) + "×";
}

std::optional<double> Scaled(std::optional<double> value, double factor) {
  if (!value) return std::nullopt;
  return *value * factor;
}

std::optional<double> PerLayer(std::optional<double> hooked, std::optional<double> bare, int layers) {
  if (!hooked || !bare || layers == 0) return std::nullopt;
  return (*hooked - *bare) / layers;
}

// Rows for one window's hooks: none against `floorOfNone`, then 1, 2, 4 and 8
// against none.
void HookRows(const Results& r, const std::string& window, const std::string& family, const std::string& hook,
              std::optional<double> floorOfNone, const std::string& floorName, const std::string& goalOfNone,
              std::vector<Row>& rows) {
  const auto none = r.CpuNs(family + "/0");
  rows.push_back({window + ", no hooks", none, floorOfNone, "ns", goalOfNone, "floor: " + floorName});
  for (int hooks : {1, 2, 4, 8}) {
    const auto hooked = r.CpuNs(family + "/" + std::to_string(hooks));
    std::string note = "+";
    note.append(Number(PerLayer(hooked, none, hooks))).append(" ns a hook; floor: no hooks");
    rows.push_back({window + ", " + std::to_string(hooks) + " " + hook + (hooks == 1 ? "" : "s"), hooked, none, "ns",
                    "≤ +5 ns a hook", note});
  }
}

void DispatchRows(const Results& r, std::vector<Row>& rows) {
  const auto bare = r.CpuNs("BareAnswering");
  const auto bareDefault = r.CpuNs("BareDefaulting");
  rows.push_back({"message to a bare window procedure", bare, bare, "ns", "", "answers the message itself"});
  rows.push_back({"message to a bare procedure passing it to DefWindowProc", bareDefault, bareDefault, "ns", "", ""});
  HookRows(r, "form", "FormHooks", "form hook", bare, "the bare procedure", "≤ 2× floor", rows);
  HookRows(r, "application window", "AppHooks", "app hook", bareDefault, "the bare procedure passing it on", "", rows);
}

std::string AmongBars(std::string what, int others, const std::string& whose) {
  what.append(" (").append(std::to_string(others)).append(" ").append(whose).append(")");
  return what;
}

// `family` names the benchmarks; the bare window's have "Bare" before it.
void DockingRows(const Results& r, const std::string& family, const std::string& whose, std::vector<Row>& rows) {
  for (int others : {0, 1, 10, 100}) {
    const std::string bar = family + "/" + std::to_string(others);
    const std::string bare = "Bare" + bar;
    rows.push_back({AmongBars("dock and float again: CPU", others, whose), Scaled(r.CpuNs(bar), 1e-3),
                    Scaled(r.CpuNs(bare), 1e-3), "µs", others == 10 ? "< 50 µs" : "",
                    "floor: a bare window's fewest shell calls"});
    rows.push_back({AmongBars("dock and float again: shell calls", others, whose), r.Counter(bar, "shell_calls"),
                    r.Counter(bare, "shell_calls"), "calls", "linear in bars", "until the desk is quiet"});
    rows.push_back({AmongBars("dock and float again: ABN_POSCHANGED", others, whose), r.Counter(bar, "pos_changed"),
                    r.Counter(bare, "pos_changed"), "delivered", "linear in bars", "until the desk is quiet"});
  }
}

void StartCloseRows(const Results& r, std::vector<Row>& rows) {
  struct Figure {
    std::string what, benchmark, figure, floor, goal, note;
  };
  const Figure figures[] = {
      {"demo start to first idle", "DemoOnRegistryFile", "start", "", "< 5 ms", "floor: registry kept in memory"},
      {"demo close to exit (saves)", "DemoOnRegistryFile", "close", "", "",
       "floor: registry kept in memory, no file written; nothing changed since the last save"},
      {"settings save + load, one value changed, registry", "SettingsInRegistry", "bar", "plain", "< 1 ms",
       "floor: plain Reg* calls writing the changed value, reading all"},
      {"settings save + load, one value changed, INI file", "SettingsInIniFile", "bar", "plain", "< 5 ms",
       "floor: plain profile calls writing the changed key, reading all"},
  };
  for (const char* clock : {"cpu", "wall"}) {
    const std::string c = clock;
    for (const Figure& f : figures) {
      // The demo's floor is the same figure of the in-memory run.
      const std::string floorBenchmark = f.floor.empty() ? "DemoOnRegistryInMemory" : f.benchmark;
      const std::string floorFigure = f.floor.empty() ? f.figure : f.floor;
      rows.push_back({f.what + (c == "cpu" ? ", CPU" : ", wall"), r.Counter(f.benchmark, f.figure + "_" + c + "_ms"),
                      r.Counter(floorBenchmark, floorFigure + "_" + c + "_ms"), "ms", f.goal, f.note});
    }
  }
}

void SlidingRows(const Results& r, std::vector<Row>& rows) {
  const auto slide = r.Counter("SlidingBar", "slide_ms");
  const auto cost = r.Counter("SlidingBar", "move_cost_ms");
  // A frame at every modelled move cost from the start, and the end itself.
  std::optional<double> most;
  if (slide && cost && *cost > 0) most = *slide / *cost + 1;
  rows.push_back({"slide: frames (simulated desktop)", r.Counter("SlidingBar", "frames"), most, "frames", "≥ 12",
                  "floor: the most there can be, one a modelled move cost and the end"});
  rows.push_back({"slide: largest gap between frames", r.Counter("SlidingBar", "largest_gap_ms"), cost, "ms", "",
                  "floor: the modelled move cost"});
  const auto overrun = r.Counter("SlidingBar", "overrun_ms");
  rows.push_back({"slide: last frame after SlideTime", overrun, overrun ? std::optional<double>(0.0) : std::nullopt,
                  "ms", "≤ one frame (" + Number(cost) + " ms)", "floor: SlideTime itself"});
}

void IdleRows(const Results& r, std::vector<Row>& rows) {
  const auto timer = r.Counter("IdleHiddenBar", "timer_per_s");
  rows.push_back({"idle hidden bar: wake-ups", r.Counter("IdleHiddenBar", "wakeups_per_s"), timer, "/s",
                  "≤ the auto-hide timer", "floor: the auto-hide timer's ticks"});
  rows.push_back({"idle hidden bar: messages handled", r.Counter("IdleHiddenBar", "messages_per_s"), timer, "/s", "",
                  "floor: one timer message a tick"});
}

}  // namespace

void PrintTable(const Results& results, std::ostream& out) {
  std::vector<Row> rows;
  DispatchRows(results, rows);
  DockingRows(results, "DockAmongBars", "other bars, a TAppBar each", rows);
  DockingRows(results, "DockAmongProgramBars", "other programs' bars", rows);
  StartCloseRows(results, rows);
  SlidingRows(results, rows);
  IdleRows(results, rows);
  out << "| What | Figure | Floor | Ratio | Unit | Goal | Note |\n";
  out << "|---|---:|---:|---:|---|---|---|\n";
  for (const Row& row : rows) {
    if (!row.figure && !row.floor) continue;  // not run
    out << "| " << row.what << " | " << Number(row.figure) << " | " << Number(row.floor) << " | " << Ratio(row) << " | "
        << row.unit << " | " << row.goal << " | " << row.note << " |\n";
  }
}

}  // namespace bench
