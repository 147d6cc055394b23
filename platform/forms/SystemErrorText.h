/// @file
/// The system's own words for a Win32 error code, for messages a person reads.
#pragma once

#include <string>

#include "platform/Win32.h"

namespace appbar::forms {

/// The system's text for `code` without its line break, or "error N" where the
/// system has none.
std::string SystemErrorText(DWORD code);

}  // namespace appbar::forms
