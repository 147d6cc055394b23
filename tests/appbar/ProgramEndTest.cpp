// A program left to itself: no test or script drives its message loop, and
// nothing happens but its own timers. Its bar auto-hides, so the bar's timer
// ticks for as long as the bar lives.
#include <chrono>

#include "AppBarTestSupport.h"
#include "platform/forms/Timer.h"

using namespace appbar;
using namespace appbar::forms;

namespace appbartest {
namespace {

struct Ending {
  const char* name;
  void (*end)(THostForm*& form);
};

class ProgramEnd : public AppBarTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(ProgramEnd, ItsLoopEndsSoonAfterItsWindowGoes) {
  NewForm();
  auto* bar = new TTestAppBar(form);
  bar->SetPlacement(TAppBarPlacement::bpTop);
  bar->SetAutoHide(true);
  // Owned by the application, so the form may go inside its handler.
  auto* timer = new TTimer(app.get());
  timer->SetInterval(100);
  int ticks = 0;
  DWORD endedAt = 0;
  timer->SetOnTimer(TNotifyEvent([&](TObject*) {
    if (++ticks < 3) return;
    timer->SetEnabled(false);
    endedAt = sim::Now();
    GetParam().end(form);
  }));
  // A loop that outlives its window is stopped, and the test fails, once an
  // hour passes on the simulated clock or five seconds of real time.
  const auto realStart = std::chrono::steady_clock::now();
  bool stopped = false;
  sim::SetMessageSpy([&](HWND, UINT, WPARAM, LPARAM) {
    if (stopped || endedAt == 0) return;
    if (sim::Now() - endedAt > 3'600'000 || std::chrono::steady_clock::now() - realStart > std::chrono::seconds(5)) {
      stopped = true;
      PostQuitMessage(1);
    }
  });

  app->Run();

  EXPECT_EQ(ticks, 3);
  EXPECT_TRUE(app->Terminated());
  EXPECT_FALSE(stopped) << "the loop went on after the window went";
  EXPECT_LT(sim::Now() - endedAt, 5000u);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, ProgramEnd,
    ::testing::Values(Ending{"Close", [](THostForm*& form) { form->Close(); }},
                      Ending{"CloseMessage", [](THostForm*& form) { PostMessage(form->Handle(), WM_CLOSE, 0, 0); }},
                      Ending{"WindowDestroyed", [](THostForm*& form) { DestroyWindow(form->Handle()); }},
                      Ending{"FormDeleted",
                             [](THostForm*& form) {
                               delete form;
                               form = nullptr;
                             }}),
    [](const ::testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace appbartest
