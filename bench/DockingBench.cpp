// Docking a bar to each edge and floating it again while 0, 1, 10 or 100
// other bars are docked around the screen, forms of the same program with a
// TAppBar each or bars of other programs: CPU per dock, and the shell calls
// and ABN_POSCHANGED notifications it sets off until the desk is quiet. The
// floor is the same dock done by a bare window that talks to the shell itself
// with the fewest calls a bar needs, among the same other bars.
#include <benchmark/benchmark.h>

#include <array>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "AppBar/AppBar.h"
#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/sim/drivers/Driver.h"

using namespace appbar;
using namespace appbar::forms;

namespace {

constexpr std::array<TAppBarPlacement, 4> kEdges{TAppBarPlacement::bpLeft, TAppBarPlacement::bpTop,
                                                 TAppBarPlacement::bpRight, TAppBarPlacement::bpBottom};
constexpr UINT kBareCallback = WM_APP + 7;
constexpr int kOtherThickness = 3;  // asked of the other bars; a TAppBar keeps to its least thickness
// 25 bars to an edge at a TAppBar's least thickness, with room left between them.
constexpr int kScreenWidth = 4096;
constexpr int kScreenHeight = 3072;

// What a dock costs the desk: shell calls and ABN_POSCHANGED deliveries.
struct Traffic {
  size_t shellCalls = 0;
  size_t posChanged = 0;
};

// Counts the traffic of `dock`, run until the desk is quiet.
Traffic Measure(const std::function<void()>& dock) {
  std::set<UINT> callbacks;
  for (const sim::AppBar& bar : sim::RegisteredBars()) callbacks.insert(bar.callbackMessage);
  Traffic traffic;
  sim::SetMessageSpy([&](HWND, UINT msg, WPARAM wParam, LPARAM) {
    if (wParam == ABN_POSCHANGED && callbacks.count(msg)) ++traffic.posChanged;
  });
  sim::ClearAppBarCalls();
  dock();
  sim::RunUntilIdle();
  traffic.shellCalls = sim::AppBarCalls().size();
  sim::SetMessageSpy(nullptr);
  return traffic;
}

// Whose the other bars are.
enum class Others { Forms, Programs };

// An application with `others` bars docked around the screen: each on a form
// of its own, or each another program's.
class Desk {
 public:
  Desk(int others, Others whose) {
    sim::ResetDesktop();
    sim::SetScreenSize(kScreenWidth, kScreenHeight);
    sim::UseRegistryFile({});
    FApp = std::make_unique<TApplication>();
    FApp->Initialize();
    const HMONITOR primary = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    for (int i = 0; i < others; ++i) {
      const TAppBarPlacement edge = kEdges[i % kEdges.size()];
      if (whose == Others::Programs) {
        sim::AddOtherProgramBar("Other bar " + std::to_string(i), static_cast<UINT>(edge), kOtherThickness, primary);
      } else {
        auto* bar = new TAppBar(new TForm(FApp.get()));
        bar->Docking().SetWidth(kOtherThickness);
        bar->Docking().SetHeight(kOtherThickness);
        bar->SetPlacement(edge);
      }
      sim::RunUntilIdle();
    }
  }
  ~Desk() {
    FApp.reset();
    sim::ResetDesktop();
  }
  TApplication& App() { return *FApp; }
  // True when the other bars left no room to dock in: every dock would reserve
  // nothing and tell nobody, and the figures would measure no docking at all.
  static bool Full() {
    RECT area{};
    SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
    constexpr int kRoom = 64;  // the bar docked on either side
    return area.right - area.left < kRoom || area.bottom - area.top < kRoom;
  }

 private:
  std::unique_ptr<TApplication> FApp;
};

void Report(benchmark::State& state, Traffic perFourDocks) {
  state.counters["shell_calls"] = static_cast<double>(perFourDocks.shellCalls) / kEdges.size();
  state.counters["pos_changed"] = static_cast<double>(perFourDocks.posChanged) / kEdges.size();
}

// One iteration: `dock` to the next edge and `undock` again, each until the
// desk is quiet; then the traffic of one round to every edge.
template <class Dock, class Undock>
void RoundTrips(benchmark::State& state, Dock dock, Undock undock) {
  sim::RunUntilIdle();
  auto roundTrip = [&](TAppBarPlacement edge) {
    dock(edge);
    sim::RunUntilIdle();
    undock();
    sim::RunUntilIdle();
  };
  size_t n = 0;
  for (auto _ : state) roundTrip(kEdges[n++ % kEdges.size()]);
  Report(state, Measure([&] {
           for (TAppBarPlacement edge : kEdges) roundTrip(edge);
         }));
}

void BarDocks(benchmark::State& state, Others whose) {
  Desk desk(static_cast<int>(state.range(0)), whose);
  if (Desk::Full()) return state.SkipWithError("the other bars fill the screen");
  auto* bar = new TAppBar(new TForm(&desk.App()));
  RoundTrips(
      state, [bar](TAppBarPlacement edge) { bar->SetPlacement(edge); },
      [bar] { bar->SetPlacement(TAppBarPlacement::bpFloat); });
}

void DockAmongBars(benchmark::State& state) { BarDocks(state, Others::Forms); }
BENCHMARK(DockAmongBars)->Arg(0)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

void DockAmongProgramBars(benchmark::State& state) { BarDocks(state, Others::Programs); }
BENCHMARK(DockAmongProgramBars)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

// The fewest calls: the strip asked for and set, the window moved, the shell
// told of the move; floating sets an empty strip.
class BareBar {
 public:
  BareBar() {
    WNDCLASSEX wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = "BenchBareBar";
    RegisterClassEx(&wc);
    FHandle = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, "BenchBareBar", "", WS_POPUP | WS_VISIBLE, 300, 300, 200,
                             100, nullptr, nullptr, nullptr, nullptr);
    APPBARDATA data = Data();
    SHAppBarMessage(ABM_NEW, &data);
  }
  ~BareBar() {
    APPBARDATA data = Data();
    SHAppBarMessage(ABM_REMOVE, &data);
    DestroyWindow(FHandle);
  }

  void Dock(UINT edge) {
    APPBARDATA data = Data();
    data.uEdge = edge;
    data.rc = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SHAppBarMessage(ABM_QUERYPOS, &data);
    const int thickness = 32;
    if (edge == ABE_LEFT) data.rc.right = data.rc.left + thickness;
    if (edge == ABE_TOP) data.rc.bottom = data.rc.top + thickness;
    if (edge == ABE_RIGHT) data.rc.left = data.rc.right - thickness;
    if (edge == ABE_BOTTOM) data.rc.top = data.rc.bottom - thickness;
    SHAppBarMessage(ABM_SETPOS, &data);
    MoveTo(data.rc);
  }
  void Float() {
    APPBARDATA data = Data();
    SHAppBarMessage(ABM_SETPOS, &data);
    MoveTo(RECT{300, 300, 500, 400});
  }

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_WINDOWPOSCHANGED) {
      APPBARDATA data{};
      data.cbSize = sizeof data;
      data.hWnd = hwnd;
      SHAppBarMessage(ABM_WINDOWPOSCHANGED, &data);
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
  }
  APPBARDATA Data() const {
    APPBARDATA data{};
    data.cbSize = sizeof data;
    data.hWnd = FHandle;
    data.uCallbackMessage = kBareCallback;
    return data;
  }
  void MoveTo(const RECT& r) {
    SetWindowPos(FHandle, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
  }

  HWND FHandle = nullptr;
};

void BareDocks(benchmark::State& state, Others whose) {
  Desk desk(static_cast<int>(state.range(0)), whose);
  if (Desk::Full()) return state.SkipWithError("the other bars fill the screen");
  BareBar bar;
  RoundTrips(
      state, [&bar](TAppBarPlacement edge) { bar.Dock(static_cast<UINT>(edge)); }, [&bar] { bar.Float(); });
}

void BareDockAmongBars(benchmark::State& state) { BareDocks(state, Others::Forms); }
BENCHMARK(BareDockAmongBars)->Arg(0)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

void BareDockAmongProgramBars(benchmark::State& state) { BareDocks(state, Others::Programs); }
BENCHMARK(BareDockAmongProgramBars)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
