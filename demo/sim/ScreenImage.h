// A picture of the simulated screen as a person would see it, drawn with
// Cairo at the screen's own size: the desktop, the taskbar with its buttons,
// each visible window with its frame, caption and controls (check boxes and
// labels in a real font), an open popup menu and the mouse pointer.
#pragma once

#include <filesystem>

namespace scenario {

// Writes the screen as it is now to a PNG file. std::runtime_error, naming
// the file and Cairo's reason, when it cannot be written.
void WriteScreenImage(const std::filesystem::path& file);

}  // namespace scenario
