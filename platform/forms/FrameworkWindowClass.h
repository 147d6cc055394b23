/// @file
/// The window classes the framework registers for its own windows (forms, the
/// application window). Their class procedure is the default one: each window
/// is handed to its object's procedure instance as soon as it exists.
#pragma once

#include <string>

#include "platform/Win32.h"

namespace appbar::forms {

/// Registers the class unless it exists; throws EOutOfResources when it cannot.
void RegisterFrameworkWindowClass(const std::string& name, UINT style);

/// The class procedure those classes, and the utility windows' class, start their windows with.
LRESULT CALLBACK FrameworkDefaultWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace appbar::forms
