// The common controls library's window subclassing of the simulated platform:
// several procedures on one window, each removable at any time.
#pragma once

#include "Types.h"

typedef LRESULT(CALLBACK* SUBCLASSPROC)(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, UINT_PTR uIdSubclass,
                                        DWORD_PTR dwRefData);

// Installs `proc` (with `id`) first in the window's subclass chain, or gives an
// installed one new reference data.
BOOL SetWindowSubclass(HWND hWnd, SUBCLASSPROC pfnSubclass, UINT_PTR uIdSubclass, DWORD_PTR dwRefData);
// Also from within the procedure itself, while it runs.
BOOL RemoveWindowSubclass(HWND hWnd, SUBCLASSPROC pfnSubclass, UINT_PTR uIdSubclass);
// From a subclass procedure: the next one in the chain, or the window's own
// procedure after the last.
LRESULT DefSubclassProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
