// The modal move and size loops that DefWindowProc runs for SC_MOVE and SC_SIZE.
//
// On Windows the loop keeps the thread inside DefWindowProc until the button
// is released, reading the mouse itself. Here the program and the test driver
// share one thread, so a loop cannot block: it is a state of the window
// manager instead. Start sends the opening messages, takes the capture and
// returns, so DefWindowProc returns after WM_ENTERSIZEMOVE. While the loop is
// on, the input subsystem feeds it the input events that follow instead of
// making messages of them: each mouse move becomes WM_MOVING or WM_SIZING and
// a new window position, and the release ends the loop with WM_CAPTURECHANGED
// and WM_EXITSIZEMOVE. Each window thus sees Windows' order of messages; only
// the code that a window procedure runs after DefWindowProc returns from
// WM_NCLBUTTONDOWN or WM_SYSCOMMAND runs before the loop ends, not after.
#pragma once

#include "platform/sim/user32/InputEvent.h"

namespace sim {

class SizeMoveLoop {
 public:
  // Begins a loop for SC_MOVE, or SC_SIZE with a WMSZ_ edge in the low bits.
  // `buttonDown` tells whether the left button was down for the message that
  // started it: then its release ends the loop; otherwise (a loop started from
  // the keyboard) the window follows the mouse until a left press or Enter.
  // The cursor of the message being processed is where the drag starts.
  void Start(HWND hwnd, WPARAM command, bool buttonDown);

  bool Active() const { return hwnd_ != nullptr; }
  HWND WindowHandle() const { return hwnd_; }
  // Within a step (WM_MOVING or WM_SIZING and the move after it). A handler
  // that pumps messages then finds no input: the loop takes the next event
  // once the step is done, so steps never nest.
  bool InStep() const { return inStep_; }

  // Hands the loop one input event. Returns false when the loop had already
  // lost the capture: it has ended then, and the event is for normal routing.
  bool Feed(const InputEvent& event);

  // Forgets a loop whose window has gone; nothing is sent.
  void Abandon() {
    hwnd_ = nullptr;
    inStep_ = false;
  }

 private:
  void Track(POINT cursor);
  RECT Proposal(POINT cursor) const;
  void Place(HWND hwnd, const RECT& screen) const;
  void End(bool cancelled);

  HWND hwnd_ = nullptr;
  int edge_ = 0;               // WMSZ_ edge while sizing; 0 while moving
  bool live_ = true;           // full-window dragging: the window follows every step
  bool endsOnRelease_ = true;  // started by a press that is still down
  bool moved_ = false;
  bool inStep_ = false;
  RECT start_{};    // where the window was when the loop began
  RECT current_{};  // where the last step left it (or its outline)
  POINT last_{};    // the cursor at the last step
  POINT grab_{};    // sizing from the start: from the cursor to the dragged edges
  POINT minTrack_{}, maxTrack_{};
};

}  // namespace sim
