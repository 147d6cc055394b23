// Where the simulated platform keeps its persistent state on the host.
// Each location can be chosen by an environment variable; otherwise it lies in
// the XDG state directory, so nothing is written next to the program.
#pragma once

#include <filesystem>

namespace sim {

// $XDG_STATE_HOME/appbar-sim, with XDG_STATE_HOME defaulting to ~/.local/state.
std::filesystem::path StateDirectory();

// $APPBAR_SIM_REGISTRY, else StateDirectory()/registry.reg.
std::filesystem::path DefaultRegistryFile();

// $APPBAR_SIM_WINDIR, else StateDirectory()/windows: where INI files named
// without a folder live.
std::filesystem::path DefaultWindowsDirectory();

// $APPBAR_SIM_APPDATA, else StateDirectory()/appdata: the user's (roaming)
// application-data folder, where the framework keeps INI files named without a folder.
std::filesystem::path DefaultAppDataDirectory();

}  // namespace sim
