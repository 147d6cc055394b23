// The cost of one message through 0, 1, 2, 4 and 8 form hooks, against a bare
// window procedure, on the simulated platform.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "AppBar/FormHookComponent.h"
#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/sim/Driver.h"

namespace {

LRESULT CALLBACK BareProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_USER) return static_cast<LRESULT>(wParam);
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

void BareWindowProcedure(benchmark::State& state) {
  sim::ResetDesktop();
  WNDCLASSEX wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = BareProc;
  wc.lpszClassName = "BenchBare";
  RegisterClassEx(&wc);
  HWND h = CreateWindowEx(0, "BenchBare", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  for (auto _ : state) benchmark::DoNotOptimize(SendMessage(h, WM_USER, 1, 0));
  DestroyWindow(h);
}
BENCHMARK(BareWindowProcedure);

void FormThroughHooks(benchmark::State& state) {
  sim::ResetDesktop();
  auto app = std::make_unique<TApplication>();
  app->Initialize();
  auto* form = new TForm(app.get());
  for (int i = 0; i < state.range(0); ++i) new TAppBarFormHookComponent(form);
  HWND h = form->Handle();
  for (auto _ : state) benchmark::DoNotOptimize(SendMessage(h, WM_USER, 1, 0));
  app.reset();
  sim::ResetDesktop();
}
BENCHMARK(FormThroughHooks)->Arg(0)->Arg(1)->Arg(2)->Arg(4)->Arg(8);

}  // namespace

BENCHMARK_MAIN();
