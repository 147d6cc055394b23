#include "platform/sim/core/StatePaths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace sim {

namespace {

// An unset and an empty variable mean the same, as XDG treats them.
std::filesystem::path FromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? std::filesystem::path(value) : std::filesystem::path();
}

std::filesystem::path HomeDirectory() {
  if (auto home = FromEnvironment("HOME"); !home.empty()) return home;
  // Services and some containers run without HOME; the account database still knows it.
  if (const passwd* account = getpwuid(getuid()); account && account->pw_dir && *account->pw_dir)
    return account->pw_dir;
  return std::filesystem::temp_directory_path();
}

}  // namespace

std::filesystem::path StateDirectory() {
  // XDG requires an absolute path and says to ignore a relative one.
  std::filesystem::path base = FromEnvironment("XDG_STATE_HOME");
  if (base.empty() || base.is_relative()) base = HomeDirectory() / ".local" / "state";
  return base / "appbar-sim";
}

std::filesystem::path DefaultRegistryFile() {
  if (auto chosen = FromEnvironment("APPBAR_SIM_REGISTRY"); !chosen.empty()) return chosen;
  return StateDirectory() / "registry.reg";
}

std::filesystem::path DefaultWindowsDirectory() {
  if (auto chosen = FromEnvironment("APPBAR_SIM_WINDIR"); !chosen.empty()) return chosen;
  return StateDirectory() / "windows";
}

std::filesystem::path DefaultAppDataDirectory() {
  if (auto chosen = FromEnvironment("APPBAR_SIM_APPDATA"); !chosen.empty()) return chosen;
  return StateDirectory() / "appdata";
}

}  // namespace sim
