// Recognises double clicks: a second press of the same button on the same
// window and hit-test area, within the double-click time of the first and
// inside the SM_CXDOUBLECLK x SM_CYDOUBLECLK box centred on it.
#pragma once

#include <optional>

#include "platform/Win32.h"

namespace sim {

struct ButtonPress {
  HWND hwnd = nullptr;
  int button = 0;  // logical: VK_LBUTTON or VK_RBUTTON
  LRESULT hit = HTNOWHERE;
  POINT pt{};  // screen
  DWORD time = 0;
};

class DoubleClickTracker {
 public:
  // Whether `press` completes a double click. `windowTakesDoubleClicks` is
  // false for a client-area press on a class without CS_DBLCLKS: such a
  // press stays a plain one and may itself begin a pair. After a double
  // click the next press begins a new pair, so a triple click is a double
  // click and a plain press.
  bool Completes(const ButtonPress& press, bool windowTakesDoubleClicks);

  void Forget() { first_.reset(); }
  void Forget(HWND hwnd);

 private:
  bool Pairs(const ButtonPress& press) const;

  std::optional<ButtonPress> first_;
};

}  // namespace sim
