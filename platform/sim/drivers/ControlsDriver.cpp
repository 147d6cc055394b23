/*
 * Read-only lookups for tests: control state comes from FindControlState, window text from the
 * desktop's window table, and drawing-object counts from GdiTable.
 */
#include "platform/sim/drivers/ControlsDriver.h"

#include "platform/sim/user32/AccessMarks.h"
#include "platform/sim/user32/Controls.h"
#include "platform/sim/core/Desktop.h"
#include "platform/sim/gdi32/GdiObjects.h"

namespace sim {

std::optional<ControlPaint> LastControlPaint(HWND control) {
  ControlState* s = FindControlState(control);
  return s ? s->lastPaint : std::nullopt;
}

std::optional<COLORREF> ControlTextColor(HWND control) {
  std::optional<ControlPaint> paint = LastControlPaint(control);
  if (!paint) return std::nullopt;
  return paint->textColor;
}

std::optional<UINT> ButtonCheck(HWND button) {
  ControlState* s = FindControlState(button);
  // Gives nothing both for an unknown handle and for a control of another kind.
  if (!s || s->kind != ControlKind::Button) return std::nullopt;
  return s->check;
}

HWND FindChildByText(HWND parent, const std::string& text) {
  Desktop& d = TheDesktop();
  Window* w = d.Find(parent);
  if (!w) return nullptr;
  // Each child is checked and then searched below before its next sibling, so a match deep under
  // an earlier child wins over a later sibling. Handles the desktop no longer finds are skipped.
  for (HWND child : w->children) {
    Window* c = d.Find(child);
    if (!c) continue;
    if (c->text == text || WithoutAccessMarks(c->text) == text) return child;
    if (HWND below = FindChildByText(child, text)) return below;
  }
  return nullptr;
}

size_t CreatedGdiObjectCount() { return GdiTable::Get().CreatedObjectCount(); }

size_t OpenDeviceContextCount() { return GdiTable::Get().OpenDCCount(); }

}  // namespace sim
