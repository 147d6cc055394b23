/*
 * Keeps the folders tests chose for the Windows and application-data directories. An empty choice,
 * which is also the starting state, makes each query answer the default again.
 */
#include "platform/sim/drivers/ProfileDriver.h"

#include "platform/sim/core/StatePaths.h"

namespace sim {

namespace {
std::filesystem::path chosenWindowsDirectory;
std::filesystem::path chosenAppDataDirectory;
}  // namespace

std::filesystem::path WindowsDirectory() {
  return chosenWindowsDirectory.empty() ? DefaultWindowsDirectory() : chosenWindowsDirectory;
}

// The path is stored as given. Passing an empty path restores the default.
void UseWindowsDirectory(const std::filesystem::path& folder) { chosenWindowsDirectory = folder; }

std::filesystem::path AppDataDirectory() {
  return chosenAppDataDirectory.empty() ? DefaultAppDataDirectory() : chosenAppDataDirectory;
}

void UseAppDataDirectory(const std::filesystem::path& folder) { chosenAppDataDirectory = folder; }

}  // namespace sim
