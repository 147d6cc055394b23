// The work area: the part of the screen that maximised windows may use.
#pragma once

#include <vector>

#include "platform/sim/ShellAppBars.h"

namespace sim {

// The screen less every reserved strip, each taken off the side of its edge.
// Strips that leave nothing give an empty rectangle, never an inside-out one.
RECT WorkAreaOf(const std::vector<ReservedStrip>& strips, RECT screen);

// Recomputes the work area from the shell's bars and hands it to the window
// manager (what SPI_GETWORKAREA answers).
void PublishWorkArea(const std::vector<ReservedStrip>& strips);

}  // namespace sim
