// The work areas: the part of each monitor that maximised windows may use.
#pragma once

#include <vector>

#include "platform/sim/shell32/ShellAppBars.h"

namespace sim {

// The screen less every reserved strip, each taken off the side of its edge.
// Strips that leave nothing give an empty rectangle, never an inside-out one.
RECT WorkAreaOf(const std::vector<ReservedStrip>& strips, RECT screen);

// Recomputes each monitor's work area from the strips that lie on it and hands
// them to the window manager (what SPI_GETWORKAREA and GetMonitorInfo answer).
void PublishWorkArea(const std::vector<ReservedStrip>& strips);

}  // namespace sim
