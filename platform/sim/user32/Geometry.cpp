// Window frames, rectangles, coordinate conversion and hit-testing.
#include <algorithm>

#include "platform/sim/core/Desktop.h"

namespace sim {

// Sums each side's border, dialog frame, sizing frame and client edge from the style bits, scaled
// to `dpi`; WS_CAPTION is both WS_BORDER and WS_DLGFRAME, so only a full caption adds its height
// to the top.
RECT FrameFor(DWORD style, DWORD exStyle, UINT dpi) {
  auto metric = [dpi](int index) { return GetSystemMetricsForDpi(index, dpi); };
  // The terms telescope: WS_THICKFRAME with WS_BORDER totals exactly the sizing frame, and
  // WS_DLGFRAME alone totals exactly the dialog frame.
  auto frameSide = [&](int border, int dlgFrame, int sizeFrame) {
    int edge = 0;
    bool dialogModal = (exStyle & WS_EX_DLGMODALFRAME) != 0;
    if ((style & (WS_THICKFRAME | WS_DLGFRAME)) || dialogModal) edge += dlgFrame - border;
    if (style & WS_THICKFRAME) edge += sizeFrame - dlgFrame;
    if ((style & (WS_BORDER | WS_DLGFRAME)) || dialogModal) edge += border;
    if (exStyle & WS_EX_CLIENTEDGE) edge += metric(SM_CXEDGE);
    return edge;
  };
  int x = frameSide(metric(SM_CXBORDER), metric(SM_CXDLGFRAME), metric(SM_CXFRAME));
  int y = frameSide(metric(SM_CYBORDER), metric(SM_CYDLGFRAME), metric(SM_CYFRAME));
  RECT frame{x, y, x, y};
  if ((style & WS_CAPTION) == WS_CAPTION)
    frame.top += metric((exStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
  return frame;
}

void RecalcFrame(HWND hwnd) {
  Desktop& d = TheDesktop();
  Window* w = d.Find(hwnd);
  if (!w) return;
  RECT outer = d.ScreenRect(*w);
  RECT client = outer;
  // The window's own WM_NCCALCSIZE handler shrinks the outer rectangle to the client area, and the
  // difference is stored as the frame insets.
  Deliver(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&client));
  // The handler may destroy the window, so it is looked up again instead of trusting `w`.
  if (!(w = d.Find(hwnd))) return;
  w->frame =
      RECT{client.left - outer.left, client.top - outer.top, outer.right - client.right, outer.bottom - client.bottom};
}

MINMAXINFO DefaultMinMaxInfo(const Window& w) {
  // Sizes from the monitor the window is on; positions relative to it.
  RECT wa = WorkAreaOf(MonitorOfRect(TheDesktop().ScreenRect(w)));
  MINMAXINFO mmi{};
  // The sizing border goes past the work area on every side; the caption stays
  // inside it, so the vertical overhang is the bottom border's, not the top's.
  mmi.ptMaxSize = POINT{wa.right - wa.left + w.frame.left + w.frame.right, wa.bottom - wa.top + 2 * w.frame.bottom};
  // With a work area of 1000x700 and side and bottom bands of 8, this gives 1016x716 at (-8, -8).
  mmi.ptMaxPosition = POINT{-w.frame.left, -w.frame.bottom};
  mmi.ptMinTrackSize =
      POINT{GetSystemMetricsForDpi(SM_CXMINTRACK, DpiOf(w)), GetSystemMetricsForDpi(SM_CYMINTRACK, DpiOf(w))};
  // The minimum track size follows the window's DPI; the maximum stays at the unscaled system
  // value.
  mmi.ptMaxTrackSize = POINT{GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
  return mmi;
}

LRESULT DefaultHitTest(HWND hwnd, POINT p) {
  Desktop& d = TheDesktop();
  Window* w = d.Find(hwnd);
  if (!w) return HTNOWHERE;
  RECT outer = d.ScreenRect(*w);
  if (!PtInRect(&outer, p)) return HTNOWHERE;
  RECT client = d.ClientScreenRect(*w);
  if (PtInRect(&client, p)) return HTCLIENT;

  // Sizing bands reach SM_CXSIZE or SM_CYSIZE past the band into the corners: with a band of 8 and
  // SM_CYSIZE of 18, a point on the left band within 26 of the top is HTTOPLEFT.
  if (w->style & WS_THICKFRAME) {
    int side = w->frame.left;
    // frame.top includes the caption, so the bottom band's width stands in for the top band.
    int top = w->frame.bottom;  // the top frame band, without the caption
    int cornerX = GetSystemMetricsForDpi(SM_CXSIZE, DpiOf(*w)) + side;
    int cornerY = GetSystemMetricsForDpi(SM_CYSIZE, DpiOf(*w)) + top;
    bool left = p.x < outer.left + side, right = p.x >= outer.right - w->frame.right;
    bool upper = p.y < outer.top + top, lower = p.y >= outer.bottom - w->frame.bottom;
    // A point in a corner lies in both a side band and a top or bottom band; the side test runs
    // first and settles it by height.
    if (left || right) {
      if (p.y < outer.top + cornerY) return left ? HTTOPLEFT : HTTOPRIGHT;
      if (p.y >= outer.bottom - cornerY) return left ? HTBOTTOMLEFT : HTBOTTOMRIGHT;
      return left ? HTLEFT : HTRIGHT;
    }
    if (upper || lower) {
      if (p.x < outer.left + cornerX) return upper ? HTTOPLEFT : HTBOTTOMLEFT;
      if (p.x >= outer.right - cornerX) return upper ? HTTOPRIGHT : HTBOTTOMRIGHT;
      return upper ? HTTOP : HTBOTTOM;
    }
  }
  // Only the strip above the client area and between its left and right edges is caption; what is
  // left of the frame is plain border.
  if ((w->style & WS_CAPTION) == WS_CAPTION && p.y < client.top && p.x >= client.left && p.x < client.right)
    return HTCAPTION;
  return HTBORDER;
}

}  // namespace sim

namespace {
HWND DeepestChildAt(HWND hwnd, POINT screen) {
  sim::Desktop& d = sim::TheDesktop();
  for (bool descended = true; descended;) {
    descended = false;
    sim::Window* w = d.Find(hwnd);
    if (!w) break;
    // Children are clipped to their parent's client area: its frame is its own.
    const RECT client = d.ClientScreenRect(*w);
    if (!PtInRect(&client, screen)) break;
    // The list is copied because WM_NCHITTEST handlers run inside the loop and may change the
    // children.
    std::vector<HWND> children = w->children;
    for (HWND c : children) {
      sim::Window* cw = d.Find(c);
      if (!cw || !(cw->style & WS_VISIBLE)) continue;
      RECT r = d.ScreenRect(*cw);
      if (!PtInRect(&r, screen)) continue;
      if (cw->style & WS_DISABLED) break;  // a disabled child's parent takes the point
      // A see-through child hands the point on to its later siblings rather than to its parent.
      if (SendMessage(c, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)) == HTTRANSPARENT) continue;
      hwnd = c;
      descended = true;
      break;
    }
  }
  return hwnd;
}
}  // namespace

BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL /*menu*/, DWORD exStyle) {
  if (!rect) return FALSE;
  // Uses the system DPI of 96, and the menu flag changes nothing.
  RECT f = sim::FrameFor(style, exStyle, GetDpiForSystem());
  rect->left -= f.left;
  rect->top -= f.top;
  rect->right += f.right;
  rect->bottom += f.bottom;
  return TRUE;
}

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
  sim::Window* w = sim::ValidWindow(hwnd);
  if (!w || !rect) return FALSE;
  *rect = sim::TheDesktop().ScreenRect(*w);
  return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
  sim::Window* w = sim::ValidWindow(hwnd);
  if (!w || !rect) return FALSE;
  RECT c = sim::TheDesktop().ClientScreenRect(*w);
  *rect = RECT{0, 0, c.right - c.left, c.bottom - c.top};
  return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point) {
  sim::Window* w = sim::ValidWindow(hwnd);
  if (!w || !point) return FALSE;
  RECT c = sim::TheDesktop().ClientScreenRect(*w);
  point->x += c.left;
  point->y += c.top;
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point) {
  sim::Window* w = sim::ValidWindow(hwnd);
  if (!w || !point) return FALSE;
  RECT c = sim::TheDesktop().ClientScreenRect(*w);
  point->x -= c.left;
  point->y -= c.top;
  return TRUE;
}

// A null `from` or `to` stands for the screen: from a client at (100, 50) to one at (30, 20),
// every point moves by (70, 30).
int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  sim::Desktop& d = sim::TheDesktop();
  POINT origin{0, 0};
  if (from) {
    sim::Window* w = sim::ValidWindow(from);
    if (!w) return 0;
    RECT c = d.ClientScreenRect(*w);
    origin.x += c.left;
    origin.y += c.top;
  }
  if (to) {
    sim::Window* w = sim::ValidWindow(to);
    if (!w) return 0;
    RECT c = d.ClientScreenRect(*w);
    origin.x -= c.left;
    origin.y -= c.top;
  }
  // Null `points` still yields the offset.
  for (UINT i = 0; points && i < count; ++i) {
    points[i].x += origin.x;
    points[i].y += origin.y;
  }
  // MAKELONG keeps only the low 16 bits of each offset.
  return MAKELONG(origin.x, origin.y);
}

HWND WindowFromPoint(POINT point) {
  sim::Desktop& d = sim::TheDesktop();
  // The first visible top-level window in d.topLevel that holds the point wins, even when disabled
  // or see-through there.
  std::vector<HWND> order = d.topLevel;
  for (HWND h : order) {
    sim::Window* w = d.Find(h);
    if (!w || !(w->style & WS_VISIBLE)) continue;
    RECT r = d.ScreenRect(*w);
    if (PtInRect(&r, point)) return DeepestChildAt(h, point);
  }
  return nullptr;
}

HWND ChildWindowFromPoint(HWND parent, POINT point) {
  sim::Desktop& d = sim::TheDesktop();
  sim::Window* w = sim::ValidWindow(parent);
  if (!w) return nullptr;
  RECT c = d.ClientScreenRect(*w);
  POINT screen{point.x + c.left, point.y + c.top};
  RECT outer = d.ScreenRect(*w);
  // The point is given in the parent's client coordinates but tested against its whole window
  // rectangle, so a point on its frame returns the parent.
  if (!PtInRect(&outer, screen)) return nullptr;
  // Only direct children are tested, hidden and disabled ones included.
  for (HWND child : w->children) {
    sim::Window* cw = d.Find(child);
    if (!cw) continue;
    RECT r = d.ScreenRect(*cw);
    if (PtInRect(&r, screen)) return child;
  }
  return parent;
}
