// The animated picture of a window's slide: the screen as it is now, drawn
// once for each frame of the slide with the window at that frame's rectangle,
// each frame shown as long as the slide gave it: the first a moment longer so
// the eye finds the window before it moves, the last held so the end can be
// seen before the animation starts again.
#pragma once

#include <filesystem>
#include <vector>

#include "platform/sim/drivers/SlideFramesDriver.h"

namespace scenario {

// Writes the slide to an animated PNG file, replacing it whole.
// std::runtime_error, naming the file and the reason, when it cannot be
// drawn or written; std::invalid_argument for no frames.
void WriteSlideAnimation(const std::filesystem::path& file, HWND window, const std::vector<sim::SlideFrame>& frames);

}  // namespace scenario
