// Whether a full-screen application is in front: a window covering the whole
// screen being the foreground window. Bars hear of each change with
// ABN_FULLSCREENAPP.
#pragma once

#include "platform/Win32.h"

namespace sim {

// A visible, unminimised top-level window whose rectangle takes in the whole screen.
bool CoversScreen(HWND hwnd);

class FullScreenWatch {
 public:
  // Looks at the foreground window again (never counting `exempt`, the
  // taskbar); true when the state changed.
  bool Update(HWND exempt);
  bool Open() const { return open_; }
  void Reset() { open_ = false; }

 private:
  bool open_ = false;
};

}  // namespace sim
