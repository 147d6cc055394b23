// The frames of an animation: the rectangles a program puts one window at with
// SetWindowPos, one after another, without reading its message queue in
// between. Moves the window manager makes itself (a move loop following the
// mouse) are no frames. The last such run of two or more frames is kept, so
// tests can see every step a slide took.
#pragma once

#include <vector>

#include "platform/Win32.h"
#include "platform/sim/drivers/SlideFramesDriver.h"

namespace sim {

class SlideFrames {
 public:
  static SlideFrames& Instance();

  // A SetWindowPos of the program that gave the window this rectangle.
  void Placed(HWND hwnd, DWORD time, const RECT& rect);
  // The program read its queue: the run under way ends.
  void QueueRead() { EndRun(); }
  void Reset();

  HWND LastWindow() const { return lastWindow_; }
  // The run under way while it has two frames, else the last one kept.
  const std::vector<SlideFrame>& Last() const { return run_.size() >= 2 ? run_ : last_; }

 private:
  // Keeps a run of two or more frames as the last; moved, not copied at each
  // frame, since a long slide would cost its square.
  void EndRun();

  HWND runWindow_ = nullptr;
  std::vector<SlideFrame> run_;
  HWND lastWindow_ = nullptr;
  std::vector<SlideFrame> last_;
};

}  // namespace sim
