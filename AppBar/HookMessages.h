// Private window messages of the hook components.
#pragma once

#include "platform/Win32.h"

// Posted to the hook list's window when a hooked form window is destroyed, so
// the hooks follow the form to its next window once the message loop runs.
constexpr UINT WM_REHOOK = WM_USER + 301;  // 0x052D

// Sent to a form window when a hook component changes its always-on-top state,
// so every other hook component on that window adopts it.
constexpr UINT WM_TOPMOSTCHANGED = 0x3A62;
