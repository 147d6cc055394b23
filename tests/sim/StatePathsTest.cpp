// Where the simulated platform keeps its state, as the environment chooses.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ScopedEnvironment.h"
#include "platform/sim/core/StatePaths.h"

namespace {

// Each case sets HOME to /home/u and sets or clears the three variables. An empty string or a
// relative state home falls back to the HOME-based default, and the two APPBAR_SIM variables
// override the locations one by one.
TEST(StatePathsTest, EnvironmentChoosesEachLocation) {
  struct Case {
    std::optional<std::string> stateHome, registry, windowsDirectory;
    std::string expectedRegistry, expectedWindowsDirectory;
  };
  const std::vector<Case> cases = {
      {std::nullopt, std::nullopt, std::nullopt, "/home/u/.local/state/appbar-sim/registry.reg",
       "/home/u/.local/state/appbar-sim/windows"},
      {"/xdg", std::nullopt, std::nullopt, "/xdg/appbar-sim/registry.reg", "/xdg/appbar-sim/windows"},
      // XDG says to ignore a relative or empty base directory.
      {"relative/state", std::nullopt, std::nullopt, "/home/u/.local/state/appbar-sim/registry.reg",
       "/home/u/.local/state/appbar-sim/windows"},
      {"", "", "", "/home/u/.local/state/appbar-sim/registry.reg", "/home/u/.local/state/appbar-sim/windows"},
      {"/xdg", "/tmp/my.reg", "/tmp/windir", "/tmp/my.reg", "/tmp/windir"},
  };
  for (const Case& c : cases) {
    // The scoped environment puts back the variables after each case, so no case sees the values
    // of the one before.
    ScopedEnvironment environment;
    environment.Set("HOME", "/home/u");
    environment.Set("XDG_STATE_HOME", c.stateHome);
    environment.Set("APPBAR_SIM_REGISTRY", c.registry);
    environment.Set("APPBAR_SIM_WINDIR", c.windowsDirectory);
    // Both locations are read from the environment at the time of each call, so they change with
    // each case.
    EXPECT_EQ(sim::DefaultRegistryFile(), c.expectedRegistry);
    EXPECT_EQ(sim::DefaultWindowsDirectory(), c.expectedWindowsDirectory);
  }
}

}  // namespace
