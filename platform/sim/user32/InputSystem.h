// The input subsystem of the simulated desktop: what a person does with the
// mouse and the keyboard waits in the input queue, with the physical state of
// keys and buttons; the message loop takes it from there (through
// Desktop::inputSource) and it becomes messages, or feeds a move or size loop.
#pragma once

#include <deque>
#include <optional>

#include "platform/sim/core/Desktop.h"
#include "platform/sim/user32/DoubleClick.h"
#include "platform/sim/user32/InputEvent.h"
#include "platform/sim/user32/SizeMoveLoop.h"

namespace sim {

class InputSystem {
 public:
  static InputSystem& Instance();

  // ---- what the person does; each event is stamped with the clock and cursor
  // Moves the cursor, kept on the screen; nothing happens if it stays put.
  void MoveCursor(POINT to);
  // `physicalButton` is VK_LBUTTON or VK_RBUTTON as the hand presses it;
  // SM_SWAPBUTTON decides which logical button that is. Throws
  // std::logic_error for a button that is already down (or up).
  void PressButton(int physicalButton);
  void ReleaseButton(int physicalButton);
  // A key pressed while down repeats. Throws std::invalid_argument for a key
  // outside 1..255 or a mouse button.
  void PressKey(int vk);
  void ReleaseKey(int vk);
  size_t Pending() const { return queue_.size() + (pending_ ? 1 : 0); }

  // ---- what programs read
  SHORT KeyState(int vk) const { return threadKeys_.Answer(vk); }  // of the current message
  SHORT AsyncKeyState(int vk) const { return static_cast<SHORT>(physical_.Answer(vk) & 0x8000); }  // right now
  const SizeMoveLoop& Loop() const { return loop_; }

  // ---- hooks of the window manager
  InputOutcome Next(MSG& out, bool remove);
  void StartSizeMove(HWND hwnd, WPARAM command);
  void Reset();
  void WindowDestroyed(HWND hwnd);

 private:
  void Queue(InputEvent::Kind kind, int code, bool wasDown);
  std::optional<MSG> Process(const InputEvent& event);
  KeyboardState LogicalState() const;

  std::deque<InputEvent> queue_;
  // A message made from input and peeked but not yet removed: its sent
  // messages have happened, so it is kept rather than made again.
  struct Peeked {
    MSG msg;
    KeyboardState keys;
  };
  std::optional<Peeked> pending_;
  KeyboardState physical_;    // the keys and buttons as the hand holds them now
  KeyboardState threadKeys_;  // as of the input message last retrieved
  DoubleClickTracker clicks_;
  SizeMoveLoop loop_;
};

}  // namespace sim
