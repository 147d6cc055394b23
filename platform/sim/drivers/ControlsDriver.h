// The driver's view of the system's controls and drawing objects: what tests
// and the demo's script runner read back without sending a message. Programs
// themselves only use the Win32 API.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/Win32.h"

namespace sim {

// How a control last painted: the colours its parent chose when the control
// asked with WM_CTLCOLORSTATIC (static text, check boxes, radio buttons, group
// boxes) or WM_CTLCOLORBTN (push buttons).
struct ControlPaint {
  UINT colorMessage = 0;
  COLORREF textColor = 0;
  COLORREF backgroundColor = 0;
  int backgroundMode = 0;
  HBRUSH brush = nullptr;  // what the parent returned, or the default when it returned none
  HFONT font = nullptr;    // the control's font (WM_SETFONT); null means the system font
  unsigned count = 0;      // paints so far
  // The focus rectangle it drew around its text, in its client area: only
  // while it has the focus and its window shows keyboard cues.
  std::optional<RECT> focusRect;
};

// Nothing until the control has painted once (a visible control paints when
// the message loop runs).
std::optional<ControlPaint> LastControlPaint(HWND control);
std::optional<COLORREF> ControlTextColor(HWND control);

// BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE; nothing for a window that is
// not a button.
std::optional<UINT> ButtonCheck(HWND button);

// The first window below `parent` (depth first, in z-order) whose text is
// `text`, with or without its "&" access marks; null when there is none.
HWND FindChildByText(HWND parent, const std::string& text);

// Fonts and brushes a program created and has not deleted yet, and device
// contexts handed out and not yet released: both return to where they were
// when a program frees what it made.
size_t CreatedGdiObjectCount();
size_t OpenDeviceContextCount();

}  // namespace sim
