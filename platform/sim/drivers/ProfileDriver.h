// Test and tool control over the simulated INI-file service.
#pragma once

#include <cstddef>
#include <filesystem>

namespace sim {

// The simulated Windows directory, where an INI file named without a folder
// lives: the folder given to UseWindowsDirectory, else DefaultWindowsDirectory().
// It is created when the first such file is written, as Windows' always exists.
std::filesystem::path WindowsDirectory();

// Chooses the Windows directory; an empty path goes back to the default.
void UseWindowsDirectory(const std::filesystem::path& folder);

// The user's application-data folder, as SHGetFolderPathW(CSIDL_APPDATA)
// answers it: the folder given to UseAppDataDirectory, else DefaultAppDataDirectory().
std::filesystem::path AppDataDirectory();

// Chooses the application-data folder; an empty path goes back to the default.
void UseAppDataDirectory(const std::filesystem::path& folder);

// How often the profile functions have read an INI file from disk and parsed
// one since the process started, to tell how a load or save uses its file.
struct ProfileFileUse {
  std::size_t reads = 0;
  std::size_t parses = 0;
};
ProfileFileUse ProfileFileUseSoFar();

}  // namespace sim
