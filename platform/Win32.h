/// @file
/// The Win32 API as every module above the platform layer sees it.
/// On Windows this is the system's own headers; elsewhere it is the simulated
/// platform's declarations, which carry the same names, types and values.
#pragma once

#ifdef _WIN32
// Only what the public headers use, and no settings of their own: whether
// <windows.h> defines min and max, or leaves out its rarer parts, is the
// including program's choice. The library's sources take the rest of the
// headers they need through Win32Sources.h.
#include <windows.h>
#include <shellapi.h>
#else
#include "sim/api/Types.h"
#include "sim/api/Kernel.h"
#include "sim/api/User.h"
#include "sim/api/Gdi.h"
#include "sim/api/CommCtrl.h"
#include "sim/api/Shell.h"
#include "sim/api/ShellScaling.h"
#include "sim/api/Registry.h"
#include "sim/api/Profile.h"
#endif
