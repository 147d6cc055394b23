/// @file
/// Private window messages of the hook components. Like every private message
/// of the bar and the forms, they lie in the range Windows leaves to the
/// application (WM_APP and up): a form window's class may use WM_USER and up
/// for its own.
#pragma once

#include "platform/Win32.h"

namespace appbar {

/// Posted to the hook list's window when a hooked form window is destroyed, so
/// the hooks follow the form to its next window once the message loop runs.
constexpr UINT WM_REHOOK = WM_APP + 0x3A61;

/// Sent to a form window when a hook component changes its always-on-top state,
/// so every other hook component on that window adopts it.
constexpr UINT WM_TOPMOSTCHANGED = WM_APP + 0x3A62;

}  // namespace appbar
