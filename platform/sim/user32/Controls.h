// Internal state of the system's controls (the BUTTON and STATIC classes),
// shared by their window procedures. Nothing above the platform layer
// includes this.
#pragma once

#include <functional>
#include <optional>

#include "platform/Win32.h"
#include "platform/sim/drivers/ControlsDriver.h"

namespace sim {

enum class ControlKind { Button, Static };

// What a control keeps beyond the window itself. Keyed by window, so a
// subclassed or superclassed control keeps its state.
struct ControlState {
  ControlKind kind = ControlKind::Static;
  HFONT font = nullptr;
  UINT check = BST_UNCHECKED;
  bool highlighted = false;  // drawn pushed in (BST_PUSHED)
  bool focused = false;
  bool mouseDown = false;  // pressed with the left button, holding the capture
  bool spaceDown = false;  // pressed with the space bar
  std::optional<ControlPaint> lastPaint;
};

// Made on a control's first message; forgotten when its window is destroyed.
ControlState& ControlStateOf(HWND control, ControlKind kind);
ControlState* FindControlState(HWND control);

// WM_COMMAND(id, code) to the control's parent.
void NotifyParent(HWND control, WORD code);

// Handles what every control does alike (font, text, background erasing);
// nothing when the message is the control's own business.
std::optional<LRESULT> CommonControlMessage(HWND control, UINT msg, WPARAM wParam, LPARAM lParam);

// WM_PAINT: nothing is drawn, but the control asks its parent for colours
// with `colorMessage`, as it would before drawing, and records the answer;
// `drawCues` then draws what it marks itself with (the focus rectangle).
void PaintControl(HWND control, UINT colorMessage, const std::function<void(HDC)>& drawCues = {});

LRESULT CALLBACK ButtonWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK StaticWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace sim
