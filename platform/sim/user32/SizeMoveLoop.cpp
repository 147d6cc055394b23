#include "platform/sim/user32/SizeMoveLoop.h"

#include <algorithm>

#include "platform/sim/core/Desktop.h"
#include "platform/sim/drivers/Driver.h"

namespace sim {

namespace {
bool DragsLeft(int edge) { return edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT; }
bool DragsRight(int edge) { return edge == WMSZ_RIGHT || edge == WMSZ_TOPRIGHT || edge == WMSZ_BOTTOMRIGHT; }
bool DragsTop(int edge) { return edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT; }
bool DragsBottom(int edge) { return edge == WMSZ_BOTTOM || edge == WMSZ_BOTTOMLEFT || edge == WMSZ_BOTTOMRIGHT; }

bool SameSize(const RECT& a, const RECT& b) {
  return a.right - a.left == b.right - b.left && a.bottom - a.top == b.bottom - b.top;
}
}  // namespace

void SizeMoveLoop::Start(HWND hwnd, WPARAM command, bool buttonDown) {
  Desktop& d = TheDesktop();
  if (Active()) return;  // one loop at a time, as one mouse drives it
  Window* w = d.Find(hwnd);
  if (!w) return;
  int edge = 0;
  if ((command & 0xFFF0) == SC_SIZE) {
    edge = static_cast<int>(command & 0x000F);
    // Sizing from the keyboard picks its edge with the arrow keys, which the
    // simulated loop does not offer.
    if (edge < WMSZ_LEFT || edge > WMSZ_BOTTOMRIGHT) return;
  } else if ((command & 0xFFF0) != SC_MOVE) {
    return;
  }

  MINMAXINFO mmi = DefaultMinMaxInfo(*w);
  SendMessage(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  if (!IsWindow(hwnd)) return;
  SendMessage(hwnd, WM_ENTERSIZEMOVE, 0, 0);
  if (!IsWindow(hwnd) || Active()) return;

  BOOL full = TRUE;
  SystemParametersInfo(SPI_GETDRAGFULLWINDOWS, 0, &full, 0);
  hwnd_ = hwnd;
  edge_ = edge;
  live_ = full != FALSE;
  endsOnRelease_ = buttonDown;
  moved_ = false;
  GetWindowRect(hwnd, &start_);
  current_ = start_;
  DWORD pos = GetMessagePos();
  last_ = POINT{GET_X_LPARAM(pos), GET_Y_LPARAM(pos)};
  grab_ = POINT{(DragsLeft(edge) ? start_.left : start_.right) - last_.x,
                (DragsTop(edge) ? start_.top : start_.bottom) - last_.y};
  minTrack_ = mmi.ptMinTrackSize;
  maxTrack_ = mmi.ptMaxTrackSize;
  SetCapture(hwnd);
}

bool SizeMoveLoop::Feed(const InputEvent& event) {
  if (!IsWindow(hwnd_)) {
    hwnd_ = nullptr;
    return false;
  }
  if (GetCapture() != hwnd_) {
    // Someone took the capture away: the loop stops where it is.
    HWND hwnd = hwnd_;
    hwnd_ = nullptr;
    SendMessage(hwnd, WM_EXITSIZEMOVE, 0, 0);
    return false;
  }
  switch (event.kind) {
    case InputEvent::Kind::MouseMove: Track(event.pt); break;
    case InputEvent::Kind::ButtonUp:
      if (endsOnRelease_ && event.code == VK_LBUTTON) {
        Track(event.pt);
        if (Active()) End(false);
      }
      break;
    case InputEvent::Kind::ButtonDown:
      if (!endsOnRelease_ && event.code == VK_LBUTTON) End(false);
      break;
    case InputEvent::Kind::KeyDown:
      if (event.code == VK_ESCAPE)
        End(true);
      else if (event.code == VK_RETURN)
        End(false);
      break;
    case InputEvent::Kind::KeyUp: break;
  }
  return true;
}

RECT SizeMoveLoop::Proposal(POINT cursor) const {
  RECT r = current_;
  if (edge_ == 0) {
    OffsetRect(&r, cursor.x - last_.x, cursor.y - last_.y);
    return r;
  }
  // The dragged edges follow the cursor: moved by its travel from where the
  // last step left them, or put where it is now (SetSizingSteps). The window
  // keeps within the tracking sizes, the dragged edge giving way.
  if (TheDesktop().sizingSteps == SizingSteps::FromLastRect) {
    const LONG dx = cursor.x - last_.x;
    const LONG dy = cursor.y - last_.y;
    if (DragsLeft(edge_)) r.left += dx;
    if (DragsRight(edge_)) r.right += dx;
    if (DragsTop(edge_)) r.top += dy;
    if (DragsBottom(edge_)) r.bottom += dy;
  } else {
    if (DragsLeft(edge_)) r.left = cursor.x + grab_.x;
    if (DragsRight(edge_)) r.right = cursor.x + grab_.x;
    if (DragsTop(edge_)) r.top = cursor.y + grab_.y;
    if (DragsBottom(edge_)) r.bottom = cursor.y + grab_.y;
  }
  LONG width = std::clamp<LONG>(r.right - r.left, minTrack_.x, std::max(minTrack_.x, maxTrack_.x));
  LONG height = std::clamp<LONG>(r.bottom - r.top, minTrack_.y, std::max(minTrack_.y, maxTrack_.y));
  if (DragsLeft(edge_))
    r.left = r.right - width;
  else
    r.right = r.left + width;
  if (DragsTop(edge_))
    r.top = r.bottom - height;
  else
    r.bottom = r.top + height;
  return r;
}

void SizeMoveLoop::Track(POINT cursor) {
  if (cursor.x == last_.x && cursor.y == last_.y) return;
  HWND hwnd = hwnd_;
  RECT r = Proposal(cursor);
  last_ = cursor;
  inStep_ = true;
  if (edge_ == 0)
    SendMessage(hwnd, WM_MOVING, 0, reinterpret_cast<LPARAM>(&r));
  else
    SendMessage(hwnd, WM_SIZING, static_cast<WPARAM>(edge_), reinterpret_cast<LPARAM>(&r));
  if (hwnd_ == hwnd && IsWindow(hwnd)) {  // unless the handler ended the loop
    // The handler's rectangle is where the window goes, and the base of the next step.
    current_ = r;
    moved_ = true;
    if (live_) {
      const UINT dpi = GetDpiForWindow(hwnd);
      Place(hwnd, r);
      // Having crossed to a monitor of another DPI, the window took the
      // rectangle of its WM_DPICHANGED: the next step goes on from there.
      if (IsWindow(hwnd) && GetDpiForWindow(hwnd) != dpi) GetWindowRect(hwnd, &current_);
    }
  }
  inStep_ = false;
}

void SizeMoveLoop::Place(HWND hwnd, const RECT& screen) const {
  Desktop& d = TheDesktop();
  Window* w = d.Find(hwnd);
  if (!w) return;
  RECT now = d.ScreenRect(*w);
  RECT target = screen;
  if (w->parent) {
    RECT origin = d.ClientScreenRect(d.Require(w->parent));
    OffsetRect(&target, -origin.left, -origin.top);
  }
  // A moved window takes only the position of the rectangle: a WM_MOVING
  // handler that changes its size changes where the window goes, not its size.
  const bool keepSize = edge_ == 0 || SameSize(now, screen);
  UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (keepSize ? SWP_NOSIZE : 0);
  MoveWindowTo(hwnd, nullptr, target.left, target.top, target.right - target.left, target.bottom - target.top, flags);
}

void SizeMoveLoop::End(bool cancelled) {
  HWND hwnd = hwnd_;
  hwnd_ = nullptr;
  // The window takes its final place before the loop announces its end: the
  // outline's last rectangle, or where it started when the drag is cancelled.
  if (moved_ && cancelled && live_) Place(hwnd, start_);
  if (moved_ && !cancelled && !live_) Place(hwnd, current_);
  if (GetCapture() == hwnd) ReleaseCapture();
  if (IsWindow(hwnd)) SendMessage(hwnd, WM_EXITSIZEMOVE, 0, 0);
}

}  // namespace sim
