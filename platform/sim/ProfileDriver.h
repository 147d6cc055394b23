// Test and tool control over the simulated INI-file service.
#pragma once

#include <filesystem>

namespace sim {

// The simulated Windows directory, where an INI file named without a folder
// lives: the folder given to UseWindowsDirectory, else DefaultWindowsDirectory().
// It is created when the first such file is written, as Windows' always exists.
std::filesystem::path WindowsDirectory();

// Chooses the Windows directory; an empty path goes back to the default.
void UseWindowsDirectory(const std::filesystem::path& folder);

}  // namespace sim
