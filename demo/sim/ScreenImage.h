// A picture of the simulated screen as a person would see it, drawn with
// Cairo at the screen's own size: the desktop, the taskbar with its buttons,
// each visible window with its frame, caption and controls (check boxes and
// labels in a real font), an open popup menu and the mouse pointer.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "demo/sim/ShownWindows.h"

namespace scenario {

// The screen as it is now, as the bytes of a PNG file; with `moved`, that
// window drawn at the given rectangle instead of its own. std::runtime_error
// with Cairo's reason when it cannot be drawn.
std::string ScreenPng(const std::optional<ShownWindow>& moved = std::nullopt);

// Replaces the file whole with a picture's bytes, so no viewer ever reads it
// half written. std::runtime_error, naming the file and the reason, when it
// cannot be written.
void WritePicture(const std::filesystem::path& file, std::string_view png);

// Writes the screen as it is now to a PNG file.
void WriteScreenImage(const std::filesystem::path& file);

}  // namespace scenario
