/// @class appbar::forms::TMessage
/// The message record that the framework hands to an object's window method:
/// the message, its parameters and the result the window procedure returns.
#pragma once

#include "platform/Win32.h"

namespace appbar::forms {

struct TMessage {
  /// The message number.
  UINT Msg = 0;
  /// The message's first parameter (wParam).
  WPARAM WParam = 0;
  /// The message's second parameter (lParam).
  LPARAM LParam = 0;
  /// What the window procedure returns; 0 unless the method sets it.
  LRESULT Result = 0;
};

}  // namespace appbar::forms
