/// @file
/// The Win32 API as every module above the platform layer sees it.
/// On Windows this is the system's own headers; elsewhere it is the simulated
/// platform's declarations, which carry the same names, types and values.
#pragma once

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <windowsx.h>
#include <commctrl.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shellscalingapi.h>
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
