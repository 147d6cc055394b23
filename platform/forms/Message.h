/// @class appbar::forms::TMessage
/// The message record that the framework hands to an object's window method:
/// the message, its parameters and the result the window procedure returns.
#pragma once

#include "platform/Win32.h"

namespace appbar::forms {

struct TMessage {
  UINT Msg = 0;  ///< the message number
  WPARAM WParam = 0;  ///< its first parameter
  LPARAM LParam = 0;  ///< its second parameter
  LRESULT Result = 0;  ///< what the window procedure returns; 0 unless the method sets it
};

}  // namespace appbar::forms
