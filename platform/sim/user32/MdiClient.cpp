// The MDICLIENT class: the child window of an MDI frame that would host its
// document windows. Only what a frame without document windows needs is here:
// like Windows, it must be created as a child with a CLIENTCREATESTRUCT; the
// frame sizes it; otherwise it behaves as any child window (a right click it
// does not handle goes on to the frame). The WM_MDI* messages are not provided.
#include "platform/sim/user32/MdiClient.h"

namespace sim {

LRESULT CALLBACK MdiClientWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) {
    // Windows reads the frame's menu and first child id from the structure
    // and cannot do without it.
    const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
    if (!cs || !cs->lpCreateParams || !(cs->style & WS_CHILD)) return FALSE;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace sim
