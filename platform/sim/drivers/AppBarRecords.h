// What the shell keeps of each registered bar and of each strip a bar reserves,
// as the shell driver hands them out for tests to read. Plain data.
#pragma once

#include "platform/Win32.h"

namespace sim {

struct AppBar {
  HWND hwnd = nullptr;
  UINT callbackMessage = 0;
  bool positioned = false;  // holds a strip granted by ABM_SETPOS
  UINT edge = 0;            // meaningful while positioned
  RECT rect{};
};

// A strip of the screen that a bar keeps other bars and maximised windows out of.
struct ReservedStrip {
  HWND hwnd = nullptr;
  UINT edge = 0;
  RECT rect{};
  friend bool operator==(const ReservedStrip& a, const ReservedStrip& b) {
    return a.hwnd == b.hwnd && a.edge == b.edge && a.rect.left == b.rect.left && a.rect.top == b.rect.top &&
           a.rect.right == b.rect.right && a.rect.bottom == b.rect.bottom;
  }
};

}  // namespace sim
