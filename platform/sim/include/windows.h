// <windows.h> for programs built for the simulated desktop: the simulated
// Win32 API, so a Windows program's sources compile here unchanged.
#pragma once

#include "platform/Win32.h"
