// One thing a person did with the mouse or the keyboard, as it waits in the
// input queue until the program's message loop gets to it.
#pragma once

#include "platform/sim/user32/InputKeys.h"

namespace sim {

struct InputEvent {
  enum class Kind { MouseMove, ButtonDown, ButtonUp, KeyDown, KeyUp };

  Kind kind = Kind::MouseMove;
  POINT pt{};            // the cursor when it happened
  DWORD time = 0;        // the clock when it happened
  int code = 0;          // the logical button (VK_LBUTTON, VK_RBUTTON) or the virtual key
  bool wasDown = false;  // a key pressed while already down repeats
  KeyboardState keys;    // keys and logical buttons right after it: what GetKeyState answers for its message

  bool IsMouse() const { return kind == Kind::MouseMove || kind == Kind::ButtonDown || kind == Kind::ButtonUp; }
};

}  // namespace sim
