// An auto-hidden bar sliding out and back on the simulated desktop, where
// every window move costs the modelled time: frames per slide, the largest
// gap between frames and how late the last frame comes after SlideTime.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "AppBar/AppBar.h"
#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/sim/drivers/Driver.h"

using namespace appbar;
using namespace appbar::forms;

namespace {

// The desktop's default: one move, one redraw.
constexpr DWORD kMoveCost = 10;

struct SlideFrames {
  size_t frames = 0;
  DWORD largestGap = 0;
  long overrun = 0;  // milliseconds from the end of SlideTime to the last frame
};

void SlidingBar(benchmark::State& state) {
  sim::ResetDesktop();
  sim::UseRegistryFile({});
  sim::SetWindowPosCost(kMoveCost);
  sim::MouseMove(600, 400);
  {
    TApplication app;
    app.Initialize();
    auto* form = new TForm(&app);
    auto* bar = new TAppBar(form);
    bar->SetPlacement(TAppBarPlacement::bpLeft);
    bar->SetAutoHide(true);
    sim::RunUntilIdle();
    bar->ShowBar(false);
    const HWND h = form->Handle();
    // Active, so the auto-hide timer leaves it where each slide put it.
    SetActiveWindow(h);
    sim::RunUntilIdle();
    const DWORD slideTime = bar->Sliding().SlideTime;
    std::vector<DWORD> frameTimes;
    sim::SetMessageSpy([&](HWND hwnd, UINT msg, WPARAM, LPARAM) {
      if (hwnd == h && msg == WM_WINDOWPOSCHANGED) frameTimes.push_back(sim::Now());
    });
    SlideFrames worst;
    size_t frames = 0;
    size_t slides = 0;
    bool show = true;
    for (auto _ : state) {
      frameTimes.clear();
      const DWORD start = sim::Now();
      bar->ShowBar(show);
      show = !show;
      ++slides;
      frames += frameTimes.size();
      DWORD previous = start;
      for (DWORD t : frameTimes) {
        worst.largestGap = std::max(worst.largestGap, t - previous);
        previous = t;
      }
      if (!frameTimes.empty())
        worst.overrun =
            std::max(worst.overrun, static_cast<long>(frameTimes.back() - start) - static_cast<long>(slideTime));
      // Back in its message loop between slides, as a program is (the
      // simulated desktop keeps a slide's frames until the program reads its queue).
      sim::RunUntilIdle();
    }
    sim::SetMessageSpy(nullptr);
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(slides);
    state.counters["largest_gap_ms"] = worst.largestGap;
    state.counters["overrun_ms"] = static_cast<double>(worst.overrun);
    state.counters["slide_ms"] = slideTime;
    state.counters["move_cost_ms"] = kMoveCost;
  }
  sim::ResetDesktop();
}
BENCHMARK(SlidingBar)->Unit(benchmark::kMicrosecond);

}  // namespace
