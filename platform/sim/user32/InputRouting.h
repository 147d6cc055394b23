// Turning input events into the messages a window gets, as Windows does when
// the message loop retrieves input: the sent messages that come first
// (hit-testing, click activation, the cursor shape) happen here, and the
// message to hand to the loop is returned, or nothing when no window gets one.
#pragma once

#include <optional>

#include "platform/sim/user32/DoubleClick.h"
#include "platform/sim/user32/InputEvent.h"

namespace sim {

std::optional<MSG> RouteMouseEvent(const InputEvent& event, DoubleClickTracker& clicks);
std::optional<MSG> RouteKeyEvent(const InputEvent& event);

}  // namespace sim
