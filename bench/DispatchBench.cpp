// One message through a form and the application window with 0, 1, 2, 4 and 8
// hook components, against bare window procedures doing the same work.
#include <benchmark/benchmark.h>

#include <memory>

#include "AppBar/hooks/AppHookComponent.h"
#include "AppBar/hooks/FormHookComponent.h"
#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/sim/drivers/Driver.h"

using namespace appbar;
using namespace appbar::forms;

namespace {

constexpr UINT kAnswered = WM_USER;       // the window answers it itself
constexpr UINT kDefaulted = WM_USER + 1;  // nobody does: it goes to DefWindowProc

LRESULT CALLBACK BareProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == kAnswered) return static_cast<LRESULT>(wParam);
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

// A form that answers one message of its own, as a program's form does.
class TAnsweringForm : public TForm {
 public:
  using TForm::TForm;

 protected:
  void WndProc(TMessage& message) override {
    if (message.Msg == kAnswered) {
      message.Result = static_cast<LRESULT>(message.WParam);
      return;
    }
    TForm::WndProc(message);
  }
};

void Send(benchmark::State& state, HWND h, UINT msg) {
  for (auto _ : state) benchmark::DoNotOptimize(SendMessage(h, msg, 1, 0));
}

void BareWindow(benchmark::State& state, UINT msg) {
  sim::ResetDesktop();
  WNDCLASSEX wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = BareProc;
  wc.lpszClassName = "BenchBare";
  RegisterClassEx(&wc);
  HWND h = CreateWindowEx(0, "BenchBare", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  Send(state, h, msg);
  DestroyWindow(h);
  sim::ResetDesktop();
}

void BareAnswering(benchmark::State& state) { BareWindow(state, kAnswered); }
BENCHMARK(BareAnswering);

void BareDefaulting(benchmark::State& state) { BareWindow(state, kDefaulted); }
BENCHMARK(BareDefaulting);

template <class Hook>
void ThroughHooks(benchmark::State& state, bool toApplication) {
  sim::ResetDesktop();
  {
    TApplication app;
    app.Initialize();
    auto* form = new TAnsweringForm(&app);
    for (int i = 0; i < state.range(0); ++i) new Hook(form);
    if (toApplication)
      Send(state, app.Handle(), kDefaulted);
    else
      Send(state, form->Handle(), kAnswered);
  }
  sim::ResetDesktop();
}

void FormHooks(benchmark::State& state) { ThroughHooks<TAppBarFormHookComponent>(state, false); }
BENCHMARK(FormHooks)->Arg(0)->Arg(1)->Arg(2)->Arg(4)->Arg(8);

void AppHooks(benchmark::State& state) { ThroughHooks<TAppBarAppHookComponent>(state, true); }
BENCHMARK(AppHooks)->Arg(0)->Arg(1)->Arg(2)->Arg(4)->Arg(8);

}  // namespace
