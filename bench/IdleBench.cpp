// A docked, auto-hidden bar with nothing to do: how often the program wakes
// up and how many messages it handles per second of simulated time.
#include <benchmark/benchmark.h>

#include <set>

#include "AppBar/AppBar.h"
#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/sim/drivers/Driver.h"

using namespace appbar;
using namespace appbar::forms;

namespace {

// Lets the benchmark read the period the bar's auto-hide timer needs.
class TIdleBar : public TAppBar {
 public:
  using TAppBar::kAutoHideTimerPeriod;
  using TAppBar::TAppBar;
};

constexpr DWORD kWatched = 10000;  // milliseconds of simulated time per iteration

void IdleHiddenBar(benchmark::State& state) {
  sim::ResetDesktop();
  sim::UseRegistryFile({});
  sim::MouseMove(600, 400);
  {
    TApplication app;
    app.Initialize();
    auto* bar = new TIdleBar(new TForm(&app));
    bar->SetPlacement(TAppBarPlacement::bpTop);
    bar->SetAutoHide(true);
    bar->ShowBar(false);
    sim::Wait(2 * TIdleBar::kAutoHideTimerPeriod);
    std::set<DWORD> wakeUps;
    size_t messages = 0;
    sim::SetMessageSpy([&](HWND, UINT, WPARAM, LPARAM) {
      ++messages;
      wakeUps.insert(sim::Now());
    });
    size_t seconds = 0;
    for (auto _ : state) {
      sim::Wait(kWatched);
      seconds += kWatched / 1000;
    }
    sim::SetMessageSpy(nullptr);
    state.counters["wakeups_per_s"] = static_cast<double>(wakeUps.size()) / static_cast<double>(seconds);
    state.counters["messages_per_s"] = static_cast<double>(messages) / static_cast<double>(seconds);
    state.counters["timer_per_s"] = 1000.0 / TIdleBar::kAutoHideTimerPeriod;
  }
  sim::ResetDesktop();
}
BENCHMARK(IdleHiddenBar)->Unit(benchmark::kMicrosecond);

}  // namespace
