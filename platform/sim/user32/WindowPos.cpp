// Position, size, z-order and visibility of windows.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/sim/core/Desktop.h"
#include "platform/sim/gdi32/GdiObjects.h"
#include "platform/sim/user32/SlideFrames.h"

namespace sim {

// A window whose parent handle no longer resolves is removed from the top-level list instead.
void RemoveFromZOrder(Window& w) {
  Desktop& d = TheDesktop();
  Window* parent = w.parent ? d.Find(w.parent) : nullptr;
  std::vector<HWND>& list = parent ? parent->children : d.topLevel;
  list.erase(std::remove(list.begin(), list.end(), w.handle), list.end());
}

namespace {

// With SetOwnedWindowsStayTopmost on, an owned top-level window is kept right
// above its owner: unless it goes to the top of the topmost band, a window whose owner the walk down the
// z-order meets before the place asked for goes just above the owner instead,
// after the window lying there, and joins that window's band. Where that
// window is itself, nothing moves: an owned window asked out of the band
// stays in it while its owner lies right below the band.
HWND OwnedStaysAbovePlace(const Window& w, HWND insertAfter) {
  Desktop& d = TheDesktop();
  const std::vector<HWND>& list = d.SiblingsOf(w);
  // The walk goes from the top of the z-order down. For HWND_BOTTOM no place stops it early, so
  // the owner is always met if it is a sibling. For example, with the list [A, Owner, B] and
  // HWND_BOTTOM asked, the owner is met at index 1 and A is returned, so the window lands between
  // A and Owner.
  for (size_t i = 0; i < list.size(); ++i) {
    const Window* o = d.Find(list[i]);
    const bool topmost = o && (o->exStyle & WS_EX_TOPMOST);
    if (list[i] == w.owner) return i > 0 ? list[i - 1] : (topmost ? HWND_TOPMOST : HWND_TOP);
    // HWND_TOP and HWND_NOTOPMOST both ask for the first place below the topmost band, so the walk
    // ends at the first window outside that band.
    if (insertAfter == HWND_TOP || insertAfter == HWND_NOTOPMOST) {
      if (!topmost) break;
    } else if (list[i] == insertAfter) {
      break;
    }
  }
  return insertAfter;
}

}  // namespace

void PlaceInZOrder(Window& w, HWND insertAfter) {
  Desktop& d = TheDesktop();
  if (w.messageOnly) return;
  // HWND_TOPMOST is exempt, so an owned window can always be lifted into the topmost band.
  if (d.ownedStayTopmost && !w.parent && w.owner && insertAfter != HWND_TOPMOST) {
    insertAfter = OwnedStaysAbovePlace(w, insertAfter);
    // When the window already lies right above its owner, its position and band stay as they are.
    if (insertAfter == w.handle) return;
  }
  // The window comes out of the list before any place is searched for. As a result, a request to
  // go behind itself no longer finds itself and is treated as unknown.
  RemoveFromZOrder(w);
  std::vector<HWND>& list = d.SiblingsOf(w);
  auto isTopmost = [&](HWND h) {
    Window* o = d.Find(h);
    return o && (o->exStyle & WS_EX_TOPMOST);
  };
  auto firstNonTopmost = [&] { return std::find_if_not(list.begin(), list.end(), isTopmost); };

  // Child windows ignore WS_EX_TOPMOST. The two top requests put the window first, and the two
  // bottom requests put it last.
  if (w.parent) {  // siblings under one parent have no topmost band
    if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST)
      list.insert(list.begin(), w.handle);
    else if (insertAfter == HWND_BOTTOM || insertAfter == HWND_NOTOPMOST)
      list.push_back(w.handle);
    else {
      auto it = std::find(list.begin(), list.end(), insertAfter);
      // A sibling that is not in the list puts the window at the top.
      list.insert(it == list.end() ? list.begin() : it + 1, w.handle);
    }
    return;
  }

  if (insertAfter == HWND_TOPMOST) {
    w.exStyle |= WS_EX_TOPMOST;
    list.insert(list.begin(), w.handle);
  } else if (insertAfter == HWND_NOTOPMOST) {
    w.exStyle &= ~static_cast<DWORD>(WS_EX_TOPMOST);
    // The flag is cleared before the insertion place is chosen, so the window goes to the top of
    // the ordinary band.
    list.insert((w.exStyle & WS_EX_TOPMOST) ? list.begin() : firstNonTopmost(), w.handle);
  } else if (insertAfter == HWND_TOP) {
    // HWND_TOP keeps the window's band: a topmost window goes first overall, and any other goes
    // first among the ordinary ones.
    list.insert((w.exStyle & WS_EX_TOPMOST) ? list.begin() : firstNonTopmost(), w.handle);
  } else if (insertAfter == HWND_BOTTOM) {
    // The bottom lies outside the topmost band.
    w.exStyle &= ~static_cast<DWORD>(WS_EX_TOPMOST);
    list.push_back(w.handle);
  } else {
    auto it = std::find(list.begin(), list.end(), insertAfter);
    if (it == list.end()) {
      // A handle that is not a sibling, the window itself included, puts the window at the top of
      // its own band.
      list.insert((w.exStyle & WS_EX_TOPMOST) ? list.begin() : firstNonTopmost(), w.handle);
    } else {
      // A window joins the band of the window it is put behind.
      if (isTopmost(insertAfter))
        w.exStyle |= WS_EX_TOPMOST;
      else
        w.exStyle &= ~static_cast<DWORD>(WS_EX_TOPMOST);
      list.insert(it + 1, w.handle);
    }
  }
}

namespace {
// The result is computed in 64 bits and clamped, so left plus width cannot wrap around. For
// example, a left edge 10 below the LONG maximum with a width of 100 ends at the LONG maximum.
LONG ClampedCoordinate(int64_t value) {
  return static_cast<LONG>(
      std::clamp<int64_t>(value, std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::max()));
}
}  // namespace

BOOL MoveWindowTo(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  Desktop& d = TheDesktop();
  Window* w = ValidWindow(hwnd);
  if (!w) return FALSE;
  WINDOWPOS wp{hwnd, insertAfter, x, y, cx, cy, flags};
  if (!(flags & SWP_NOSENDCHANGING)) {
    // The procedure may rewrite `wp` or destroy the window, so from here on only the changed copy
    // is used and the window is looked up again.
    Deliver(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
    if (!(w = d.Find(hwnd))) return FALSE;
  }
  // The flags are taken from `wp` after WM_WINDOWPOSCHANGING, so any change the procedure made to
  // them counts.
  UINT f = wp.flags;
  RECT before = w->rect;
  bool wasVisible = (w->style & WS_VISIBLE) != 0;

  // Any int is a valid position or size; an edge past the coordinate range stops at its end.
  const int64_t width = (f & SWP_NOSIZE) ? int64_t{before.right} - before.left : std::max(wp.cx, 0);
  const int64_t height = (f & SWP_NOSIZE) ? int64_t{before.bottom} - before.top : std::max(wp.cy, 0);
  RECT after = before;
  if (!(f & SWP_NOMOVE)) {
    after.left = wp.x;
    after.top = wp.y;
  }
  after.right = ClampedCoordinate(after.left + width);
  after.bottom = ClampedCoordinate(after.top + height);
  w->rect = after;
  // The z-order is taken from `wp`, so a procedure can redirect it.
  if (!(f & SWP_NOZORDER)) PlaceInZOrder(*w, wp.hwndInsertAfter);
  if (f & SWP_FRAMECHANGED) {
    RecalcFrame(hwnd);
    // RecalcFrame may destroy the window.
    if (!(w = d.Find(hwnd))) return FALSE;
  }
  if (f & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
  if (f & SWP_HIDEWINDOW) w->style &= ~static_cast<DWORD>(WS_VISIBLE);
  bool visible = (w->style & WS_VISIBLE) != 0;

  bool moved = after.left != before.left || after.top != before.top;
  bool sized = int64_t{after.right} - after.left != int64_t{before.right} - before.left ||
               int64_t{after.bottom} - after.top != int64_t{before.bottom} - before.top;
  // From here on the flags describe what really changed, so WM_WINDOWPOSCHANGED and the listeners
  // see a no-op move as SWP_NOMOVE.
  if (!moved) f |= SWP_NOMOVE;
  if (!sized) f |= SWP_NOSIZE;
  // A plain move does not repaint. Only a new size, a changed frame or a window newly shown does.
  if (visible && (sized || (f & SWP_FRAMECHANGED) || !wasVisible)) w->needsPaint = true;

  // Only visible top-level windows are activated, and only when they are not active already.
  if (!w->parent && visible && !(f & SWP_NOACTIVATE) && d.active != hwnd) {
    SetActiveWindow(hwnd);
    if (!(w = d.Find(hwnd))) return FALSE;
  }

  WINDOWPOS done{hwnd,
                 wp.hwndInsertAfter,
                 after.left,
                 after.top,
                 ClampedCoordinate(int64_t{after.right} - after.left),
                 ClampedCoordinate(int64_t{after.bottom} - after.top),
                 f};
  Deliver(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&done));
  // The listeners run on a copy of the list, so a listener may add or remove listeners. They run
  // only when something moved, was sized or changed visibility.
  if ((f & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE) || visible != wasVisible)
    for (auto& listener : std::vector<std::function<void(HWND)>>(d.windowPosListeners)) listener(hwnd);
  // Moved or sized onto a monitor of another DPI.
  if ((f & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE)) FollowMonitorDpi(hwnd);

  // A window hidden while active passes the activation on, but only if it still exists after the
  // messages above.
  if (wasVisible && !visible && d.Find(hwnd) && d.active == hwnd) ActivateNextAfter(hwnd);
  return TRUE;
}

}  // namespace sim

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  // SlideFrames records the placed rectangle with the current time, but only for calls that may
  // move or size the window.
  BOOL ok = sim::MoveWindowTo(hwnd, insertAfter, x, y, cx, cy, flags);
  if (ok && (flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE)) {
    RECT placed{};
    GetWindowRect(hwnd, &placed);
    sim::SlideFrames::Instance().Placed(hwnd, sim::Now(), placed);
  }
  // Every call costs simulated time, so an animation that polls the clock ends.
  sim::Desktop& d = sim::TheDesktop();
  // The time is charged even when the call fails.
  d.Advance(d.setWindowPosCost);
  return ok;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  // The z-order and activation are left alone. Passing FALSE for repaint adds SWP_NOREDRAW.
  return SetWindowPos(hwnd, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

// Only the z-order changes. With HWND_TOP the window stays in its band, and activation follows the
// usual rule in MoveWindowTo.
BOOL BringWindowToTop(HWND hwnd) { return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

namespace {

void SaveRestoreRect(sim::Window& w) {
  // The rectangle is saved only in the normal state. Minimising a maximised window therefore keeps
  // the normal rectangle for a later restore.
  if (!(w.style & (WS_MINIMIZE | WS_MAXIMIZE))) w.restoreRect = w.rect;
}

// Each show path keeps the z-order, and any path that does not activate adds SWP_NOACTIVATE.
UINT ShowFlags(bool activate) { return SWP_SHOWWINDOW | SWP_NOZORDER | (activate ? 0 : SWP_NOACTIVATE); }

}  // namespace

// The return value is the visibility before the call, not whether the call changed anything. Each
// WM_SHOWWINDOW is followed by a fresh lookup, because its procedure may destroy the window.
BOOL ShowWindow(HWND hwnd, int cmdShow) {
  sim::Desktop& d = sim::TheDesktop();
  sim::Window* w = sim::ValidWindow(hwnd);
  if (!w) return FALSE;
  BOOL wasVisible = (w->style & WS_VISIBLE) ? TRUE : FALSE;
  bool topLevel = !w->parent;
  switch (cmdShow) {
    case SW_HIDE:
      // Hiding a window that is already hidden sends no message and returns FALSE.
      if (!wasVisible) return FALSE;
      sim::Deliver(hwnd, WM_SHOWWINDOW, FALSE, 0);
      sim::MoveWindowTo(hwnd, nullptr, 0, 0, 0, 0,
                        SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      return wasVisible;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE: {
      SaveRestoreRect(*w);
      w->style = (w->style | WS_MINIMIZE) & ~static_cast<DWORD>(WS_MAXIMIZE);
      if (!wasVisible) sim::Deliver(hwnd, WM_SHOWWINDOW, TRUE, 0);
      if (!(w = d.Find(hwnd))) return wasVisible;
      // The minimised size comes from the system metrics, and the window is parked at
      // -32000,-32000 without activation.
      int width = GetSystemMetrics(SM_CXMINTRACK) + 48;
      int height = GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYFRAME);
      sim::MoveWindowTo(hwnd, nullptr, -32000, -32000, width, height, ShowFlags(false));
      // A minimised window gives up the activation.
      if (d.active == hwnd) sim::ActivateNextAfter(hwnd);
      return wasVisible;
    }
    case SW_MAXIMIZE: {
      SaveRestoreRect(*w);
      w->style = (w->style | WS_MAXIMIZE) & ~static_cast<DWORD>(WS_MINIMIZE);
      if (!wasVisible) sim::Deliver(hwnd, WM_SHOWWINDOW, TRUE, 0);
      if (!(w = d.Find(hwnd))) return wasVisible;
      // The defaults come first and WM_GETMINMAXINFO may change them. The position is applied
      // relative to the top left of the work area.
      MINMAXINFO mmi = sim::DefaultMinMaxInfo(*w);
      // It fills the work area of the monitor it is on.
      RECT wa = sim::WorkAreaOf(sim::MonitorOfRect(d.ScreenRect(*w)));
      sim::Deliver(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
      sim::MoveWindowTo(hwnd, nullptr, wa.left + mmi.ptMaxPosition.x, wa.top + mmi.ptMaxPosition.y, mmi.ptMaxSize.x,
                        mmi.ptMaxSize.y, ShowFlags(topLevel));
      return wasVisible;
    }
    case SW_RESTORE:
    case SW_SHOWNORMAL:
      // Restoring applies only to a minimised or maximised window. A normal one falls through to
      // be shown.
      if (w->style & (WS_MINIMIZE | WS_MAXIMIZE)) {
        RECT r = w->restoreRect;
        w->style &= ~static_cast<DWORD>(WS_MINIMIZE | WS_MAXIMIZE);
        if (!wasVisible) sim::Deliver(hwnd, WM_SHOWWINDOW, TRUE, 0);
        if (!d.Find(hwnd)) return wasVisible;
        sim::MoveWindowTo(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, ShowFlags(topLevel));
        return wasVisible;
      }
      [[fallthrough]];
    case SW_SHOW:
    case SW_SHOWDEFAULT:
    case SW_SHOWNA:
    case SW_SHOWNOACTIVATE: {
      bool activate = topLevel && cmdShow != SW_SHOWNA && cmdShow != SW_SHOWNOACTIVATE;
      // Showing a window that already shows changes nothing, activation included.
      if (wasVisible && (cmdShow != SW_SHOWNORMAL && cmdShow != SW_RESTORE)) return wasVisible;
      if (wasVisible) {
        if (activate && d.active != hwnd) SetActiveWindow(hwnd);
        return wasVisible;
      }
      sim::Deliver(hwnd, WM_SHOWWINDOW, TRUE, 0);
      if (!d.Find(hwnd)) return wasVisible;
      // This shows the window in place, activating it for the commands that allow it.
      sim::MoveWindowTo(hwnd, nullptr, 0, 0, 0, 0, ShowFlags(activate) | SWP_NOMOVE | SWP_NOSIZE);
      return wasVisible;
    }
    default: SetLastError(ERROR_INVALID_PARAMETER); return FALSE;
  }
}

BOOL IsWindowVisible(HWND hwnd) {
  sim::Desktop& d = sim::TheDesktop();
  sim::Window* w = d.Find(hwnd);
  // The window counts as visible only if every window in its chain is visible, which is judged by
  // IsVisibleChain.
  return w && d.IsVisibleChain(*w);
}

BOOL IsIconic(HWND hwnd) {
  sim::Window* w = sim::TheDesktop().Find(hwnd);
  return w && (w->style & WS_MINIMIZE);
}

BOOL IsZoomed(HWND hwnd) {
  sim::Window* w = sim::TheDesktop().Find(hwnd);
  return w && (w->style & WS_MAXIMIZE);
}

// ---- Painting: one flag per window stands for its update region.

BOOL InvalidateRect(HWND hwnd, const RECT* /*rect*/, BOOL /*erase*/) {
  sim::Desktop& d = sim::TheDesktop();
  // A null handle marks every window on the desktop.
  if (!hwnd) {
    for (auto& [h, w] : d.windows) w->needsPaint = true;
    return TRUE;
  }
  sim::Window* w = sim::ValidWindow(hwnd);
  if (!w) return FALSE;
  w->needsPaint = true;
  return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* /*rect*/) {
  sim::Window* w = sim::TheDesktop().Find(hwnd);
  if (!w) return FALSE;
  // The rectangle is ignored, so any call clears the window's whole update.
  w->needsPaint = false;
  return TRUE;
}

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint) {
  sim::Window* w = sim::TheDesktop().Find(hwnd);
  if (!w || !paint) return nullptr;
  w->needsPaint = false;
  *paint = PAINTSTRUCT{};
  // The paint rectangle is always the whole client area.
  GetClientRect(hwnd, &paint->rcPaint);
  // Nothing is drawn; the context keeps the colours and objects painting code sets.
  paint->hdc = sim::GdiTable::Get().OpenDC(hwnd);
  return paint->hdc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
  // The context opened by BeginPaint is closed here, whatever handle is passed.
  if (paint) sim::GdiTable::Get().CloseDC(paint->hdc);
  return IsWindow(hwnd);
}

BOOL UpdateWindow(HWND hwnd) {
  sim::Desktop& d = sim::TheDesktop();
  sim::Window* w = sim::ValidWindow(hwnd);
  if (!w) return FALSE;
  // WM_PAINT is delivered at once, and only if the window needs paint and it and its whole chain
  // are visible.
  if (w->needsPaint && d.IsVisibleChain(*w)) sim::Deliver(hwnd, WM_PAINT, 0, 0);
  return TRUE;
}
