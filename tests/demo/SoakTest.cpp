// The demo docked, auto-hidden, shown, undocked and restarted again and again
// gives back everything it takes: no window, timer, window-procedure thunk,
// GDI object, device context, menu or registry handle is left once it ends.
// The test run does a few cycles; scripts/soak.sh sets APPBAR_SOAK_CYCLES for
// thousands.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "demo/sim/ScenarioRunner.h"
#include "platform/forms/WndProcThunks.h"
#include "platform/sim/drivers/Driver.h"

using namespace appbar::forms;

namespace {

struct Resources {
  size_t windows, timers, thunks, gdiObjects, deviceContexts, menus, registryKeys;
  bool operator==(const Resources&) const = default;
};

void PrintTo(const Resources& r, std::ostream* out) {
  *out << r.windows << " windows, " << r.timers << " timers, " << r.thunks << " thunks, " << r.gdiObjects
       << " GDI objects, " << r.deviceContexts << " device contexts, " << r.menus << " menus, " << r.registryKeys
       << " registry handles";
}

Resources InUse() {
  return {sim::WindowCount(),
          sim::TimerCount(),
          ObjectInstancesInUse(),
          sim::CreatedGdiObjectCount(),
          sim::OpenDeviceContextCount(),
          sim::MenuCount(),
          sim::OpenRegistryKeyCount()};
}

int Cycles() {
  const char* set = std::getenv("APPBAR_SOAK_CYCLES");
  return set ? std::atoi(set) : 100;
}

// One cycle, from and back to a floating bar without auto hide.
const std::vector<std::string> kCycle = {
    "check \"Auto hide\"",
    "click 300 250 right",
    "menu \"Dock to Left\"",
    "expect autohide left yes",
    "click 600 400",  // elsewhere: the bar hides
    "wait 1000",
    "expect rect -30 0 2 768",
    "move 1 300",  // touched: it comes out a second later
    "wait 1000",
    "expect rect 0 0 32 768",
    "click 16 300 right",
    "menu Undock",
    "expect placement float",
    "check \"Auto hide\"",
    "restart",
};

TEST(SoakTest, DockAutoHideUndockRestartCyclesLeaveNothingBehind) {
  const int cycles = Cycles();
  ASSERT_GT(cycles, 0) << "APPBAR_SOAK_CYCLES must be a positive number";
  sim::ResetDesktop();
  const Resources before = InUse();

  std::vector<std::string> lines = {"start"};
  for (int i = 0; i < cycles; ++i) lines.insert(lines.end(), kCycle.begin(), kCycle.end());
  lines.insert(lines.end(), {"expect placement float", "expect error none", "close"});
  std::ostringstream out, err;
  EXPECT_EQ(scenario::RunScript(lines, {}, out, err), 0) << err.str();

  EXPECT_EQ(InUse(), before) << "after " << cycles << " cycles";
  sim::ResetDesktop();
}

}  // namespace
