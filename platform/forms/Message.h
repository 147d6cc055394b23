// The message record that the framework hands to an object's window method:
// the message, its parameters and the result the window procedure returns.
#pragma once

#include "platform/Win32.h"

namespace appbar::forms {

struct TMessage {
  UINT Msg = 0;
  WPARAM WParam = 0;
  LPARAM LParam = 0;
  LRESULT Result = 0;
};

}  // namespace appbar::forms
