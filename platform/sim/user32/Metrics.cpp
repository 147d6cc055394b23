// System metrics and parameters.
#include "platform/sim/core/Desktop.h"

// Primary screen rectangle at the origin, sized by SM_CXSCREEN and SM_CYSCREEN from the desktop's
// metric table; Monitors() writes it into the first monitor on every call.
RECT sim::ScreenBounds() { return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

// Metrics that depend on the monitor layout are computed fresh on each call; every other index is
// read from the desktop's table.
int GetSystemMetrics(int index) {
  sim::Desktop& d = sim::TheDesktop();
  switch (index) {
    case SM_CXMAXTRACK: {
      RECT v = sim::VirtualScreen();
      // Virtual-screen width plus a frame and an edge on both sides: 3840 wide with frame 4 and
      // edge 2 gives 3840 + 2*(4+2) = 3852.
      return v.right - v.left + 2 * (d.metrics[SM_CXFRAME] + d.metrics[SM_CXEDGE]);
    }
    case SM_CYMAXTRACK: {
      RECT v = sim::VirtualScreen();
      return v.bottom - v.top + 2 * (d.metrics[SM_CYFRAME] + d.metrics[SM_CYEDGE]);
    }
    case SM_CXMAXIMIZED: {
      // The first monitor is the primary; its work area falls back to its whole rectangle until
      // one is set.
      RECT wa = sim::WorkAreaOf(sim::Monitors().front());
      return wa.right - wa.left + 2 * d.metrics[SM_CXFRAME];
    }
    case SM_CYMAXIMIZED: {
      RECT wa = sim::WorkAreaOf(sim::Monitors().front());
      return wa.bottom - wa.top + 2 * d.metrics[SM_CYFRAME];
    }
    case SM_XVIRTUALSCREEN: return sim::VirtualScreen().left;
    case SM_YVIRTUALSCREEN: return sim::VirtualScreen().top;
    case SM_CXVIRTUALSCREEN: {
      RECT v = sim::VirtualScreen();
      return v.right - v.left;
    }
    case SM_CYVIRTUALSCREEN: {
      RECT v = sim::VirtualScreen();
      return v.bottom - v.top;
    }
    case SM_CMONITORS: return static_cast<int>(sim::Monitors().size());
    default: {
      auto it = d.metrics.find(index);
      // Unknown indexes give 0.
      return it == d.metrics.end() ? 0 : it->second;
    }
  }
}

// The last argument is ignored. Unknown actions, and GET actions with a null pvParam, fall through
// to ERROR_INVALID_PARAMETER and FALSE.
BOOL SystemParametersInfo(UINT action, UINT uiParam, LPVOID pvParam, UINT /*winIni*/) {
  sim::Desktop& d = sim::TheDesktop();
  switch (action) {
    case SPI_GETWORKAREA:
      // The primary monitor's, as on Windows; others answer through GetMonitorInfo.
      if (!pvParam) break;
      *static_cast<RECT*>(pvParam) = sim::WorkAreaOf(sim::Monitors().front());
      return TRUE;
    case SPI_SETWORKAREA: {
      sim::Monitor& primary = sim::Monitors().front();
      if (pvParam) {
        primary.work = *static_cast<RECT*>(pvParam);
        primary.workSet = true;
      } else {
        // A null rectangle clears the setting, so the work area reverts to the whole primary
        // monitor.
        primary.workSet = false;
      }
      return TRUE;
    }
    case SPI_GETDRAGFULLWINDOWS:
      if (!pvParam) break;
      *static_cast<BOOL*>(pvParam) = d.dragFullWindows ? TRUE : FALSE;
      return TRUE;
    // Any nonzero uiParam turns full-window dragging on.
    case SPI_SETDRAGFULLWINDOWS: d.dragFullWindows = uiParam != 0; return TRUE;
    default: break;
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return FALSE;
}

UINT GetDoubleClickTime() { return sim::TheDesktop().doubleClickTime; }
