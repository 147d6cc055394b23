// The Win32 API as the library's own sources use it: Win32.h and the further
// system headers (message crackers, common controls, shell folders, monitor
// scaling) that the public headers leave out, so a program that includes
// those gets none of their macros. Not installed.
#pragma once

#include "platform/Win32.h"

#ifdef _WIN32
#include <windowsx.h>
#include <commctrl.h>
#include <shlobj.h>
#include <shellscalingapi.h>
#endif
