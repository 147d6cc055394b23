// System metrics and parameters.
#include "platform/sim/Desktop.h"

RECT sim::ScreenBounds() { return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

namespace {
RECT WorkArea(const sim::Desktop& d) { return d.workAreaSet ? d.workArea : sim::ScreenBounds(); }
}  // namespace

int GetSystemMetrics(int index) {
  sim::Desktop& d = sim::TheDesktop();
  switch (index) {
    case SM_CXMAXTRACK:
      return d.metrics[SM_CXSCREEN] + 2 * (d.metrics[SM_CXFRAME] + d.metrics[SM_CXEDGE]);
    case SM_CYMAXTRACK:
      return d.metrics[SM_CYSCREEN] + 2 * (d.metrics[SM_CYFRAME] + d.metrics[SM_CYEDGE]);
    case SM_CXMAXIMIZED: {
      RECT wa = WorkArea(d);
      return wa.right - wa.left + 2 * d.metrics[SM_CXFRAME];
    }
    case SM_CYMAXIMIZED: {
      RECT wa = WorkArea(d);
      return wa.bottom - wa.top + 2 * d.metrics[SM_CYFRAME];
    }
    default: {
      auto it = d.metrics.find(index);
      return it == d.metrics.end() ? 0 : it->second;
    }
  }
}

BOOL SystemParametersInfo(UINT action, UINT uiParam, LPVOID pvParam, UINT /*winIni*/) {
  sim::Desktop& d = sim::TheDesktop();
  switch (action) {
    case SPI_GETWORKAREA:
      if (!pvParam) break;
      *static_cast<RECT*>(pvParam) = WorkArea(d);
      return TRUE;
    case SPI_SETWORKAREA:
      if (pvParam) {
        d.workArea = *static_cast<RECT*>(pvParam);
        d.workAreaSet = true;
      } else {
        d.workAreaSet = false;
      }
      return TRUE;
    case SPI_GETDRAGFULLWINDOWS:
      if (!pvParam) break;
      *static_cast<BOOL*>(pvParam) = d.dragFullWindows ? TRUE : FALSE;
      return TRUE;
    case SPI_SETDRAGFULLWINDOWS:
      d.dragFullWindows = uiParam != 0;
      return TRUE;
    default:
      break;
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return FALSE;
}

UINT GetDoubleClickTime() { return sim::TheDesktop().doubleClickTime; }
