// The default window procedure: what a window gets for messages it does not
// handle itself.
#include <algorithm>

#include "platform/sim/core/Desktop.h"
#include "platform/sim/gdi32/GdiObjects.h"
#include "platform/sim/user32/Menus.h"
#include "platform/sim/core/TextCopy.h"

namespace {

// Answers WM_WINDOWPOSCHANGED: WM_MOVE with the client origin (outer corner plus frame), then
// WM_SIZE with the client size and whether the window is minimised, maximised or restored. A frame
// change sends WM_SIZE even without a resize. The window is looked up again after WM_MOVE, since
// its handler may destroy it.
LRESULT SizeMessages(HWND hwnd, const WINDOWPOS& wp) {
  sim::Desktop& d = sim::TheDesktop();
  sim::Window* w = d.Find(hwnd);
  if (!w) return 0;
  if (!(wp.flags & SWP_NOMOVE)) {
    RECT outer = w->rect;
    sim::Deliver(hwnd, WM_MOVE, 0, MAKELPARAM(outer.left + w->frame.left, outer.top + w->frame.top));
  }
  if (!(w = d.Find(hwnd))) return 0;
  if (!(wp.flags & SWP_NOSIZE) || (wp.flags & SWP_FRAMECHANGED)) {
    RECT client;
    GetClientRect(hwnd, &client);
    WPARAM kind = (w->style & WS_MINIMIZE) ? SIZE_MINIMIZED : (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
    sim::Deliver(hwnd, WM_SIZE, kind, MAKELPARAM(client.right, client.bottom));
  }
  return 0;
}

// Windows that can be sized keep within the tracking sizes they answer.
void ClampToTrackingSize(HWND hwnd, WINDOWPOS& wp) {
  // Minimised and maximised windows are left alone, and so are popups and children without a
  // sizing frame. E.g. with a minimum of 120 and a maximum of 800, cx 50 becomes 120 and cx 900
  // becomes 800. The minimum wins if a program sets it above the maximum.
  sim::Window* w = sim::TheDesktop().Find(hwnd);
  if (!w || (wp.flags & SWP_NOSIZE) || (w->style & (WS_MINIMIZE | WS_MAXIMIZE))) return;
  bool overlapped = (w->style & (WS_POPUP | WS_CHILD)) == 0;
  if (!(w->style & WS_THICKFRAME) && !overlapped) return;
  MINMAXINFO mmi = sim::DefaultMinMaxInfo(*w);
  sim::Deliver(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  wp.cx = std::max<int>(std::min<int>(wp.cx, mmi.ptMaxTrackSize.x), mmi.ptMinTrackSize.x);
  wp.cy = std::max<int>(std::min<int>(wp.cy, mmi.ptMaxTrackSize.y), mmi.ptMinTrackSize.y);
}

// Bit 29 of a key message's lParam is the context code: Alt was down.
constexpr LPARAM kAltHeld = LPARAM{1} << 29;
// A context menu asked for from the keyboard carries no point.
constexpr LPARAM kNoPoint = -1;

// The keyboard cues a window hides after an action of WM_UPDATEUISTATE.
WORD ChangedCues(WORD hidden, WPARAM wParam) {
  // Only the focus and accelerator cues are tracked, and other flags in the high word are ignored.
  // E.g. with UISF_HIDEFOCUS hidden, UIS_CLEAR of it gives 0.
  const WORD flags = HIWORD(wParam) & (UISF_HIDEFOCUS | UISF_HIDEACCEL);
  switch (LOWORD(wParam)) {
    case UIS_SET: return hidden | flags;
    case UIS_CLEAR: return hidden & ~flags;
    case UIS_INITIALIZE: return hidden & ~flags;  // keyboard input started it
    default: return hidden;
  }
}

}  // namespace

LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  sim::Desktop& d = sim::TheDesktop();
  sim::Window* w = d.Find(hwnd);
  if (!w) return 0;
  switch (msg) {
    // Keeps the caption from the creation data; returning TRUE lets creation go on.
    case WM_NCCREATE: {
      auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
      if (cs && cs->lpszName) w->text = cs->lpszName;
      return TRUE;
    }
    // Turns the window rectangle into the client rectangle by taking off the frame. A window
    // smaller than its frame gets an empty client rectangle, not an inside-out one.
    case WM_NCCALCSIZE: {
      auto* r = reinterpret_cast<RECT*>(lParam);
      RECT f = sim::FrameFor(w->style, w->exStyle, sim::DpiOf(*w));
      r->left += f.left;
      r->top += f.top;
      r->right = std::max(r->left, r->right - f.right);
      r->bottom = std::max(r->top, r->bottom - f.bottom);
      return 0;
    }
    case WM_NCHITTEST: return sim::DefaultHitTest(hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_SETTEXT: w->text = lParam ? reinterpret_cast<LPCSTR>(lParam) : ""; return TRUE;
    // Returns what CopyTruncated reports for a buffer of wParam characters.
    case WM_GETTEXT: return static_cast<LRESULT>(sim::CopyTruncated(w->text, reinterpret_cast<char*>(lParam), wParam));
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_QUERYENDSESSION: return TRUE;
    case WM_NCACTIVATE: return TRUE;
    case WM_ACTIVATE:
      // An activated window that is not minimised (high word zero) takes the focus itself.
      if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) SetFocus(hwnd);
      return 0;
    case WM_MOUSEACTIVATE:
      // A child asks its parent first, which in turn may ask its own; a nonzero answer wins, else
      // the window activates.
      if (w->style & WS_CHILD) {
        LRESULT r = SendMessage(w->parent, WM_MOUSEACTIVATE, wParam, lParam);
        if (r) return r;
      }
      return MA_ACTIVATE;
    case WM_WINDOWPOSCHANGING: ClampToTrackingSize(hwnd, *reinterpret_cast<WINDOWPOS*>(lParam)); return 0;
    case WM_WINDOWPOSCHANGED: return SizeMessages(hwnd, *reinterpret_cast<const WINDOWPOS*>(lParam));
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND: return 1;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
      return reinterpret_cast<LRESULT>(sim::DefaultControlColors(msg, reinterpret_cast<HDC>(wParam)));
    // A right-button release in the client area becomes WM_CONTEXTMENU at the same point in screen
    // coordinates.
    case WM_RBUTTONUP: {
      POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ClientToScreen(hwnd, &p);
      SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(p.x, p.y));
      return 0;
    }
    case WM_NCRBUTTONUP:
      SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), lParam);  // lParam is in screen coordinates
      return 0;
    case WM_SETCURSOR:
      // A parent may set the cursor for its children.
      if ((w->style & WS_CHILD) && w->parent) return SendMessage(w->parent, WM_SETCURSOR, wParam, lParam);
      return FALSE;
    case WM_CONTEXTMENU:
      // A child that does not show a menu of its own lets its parent decide.
      if ((w->style & WS_CHILD) && w->parent) SendMessage(w->parent, WM_CONTEXTMENU, wParam, lParam);
      return 0;
    // A press on the caption starts a move, and a press on the border of a sizable window starts
    // sizing. SC_SIZE plus the edge offset maps HTLEFT to WMSZ_LEFT and so on through
    // HTBOTTOMRIGHT, in the same order.
    case WM_NCLBUTTONDOWN:
      if (wParam == HTCAPTION)
        SendMessage(hwnd, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lParam);
      else if (wParam >= HTLEFT && wParam <= HTBOTTOMRIGHT && (w->style & WS_THICKFRAME))
        SendMessage(hwnd, WM_SYSCOMMAND, SC_SIZE + (wParam - HTLEFT + WMSZ_LEFT), lParam);
      return 0;
    case WM_NCLBUTTONDBLCLK:
      if (wParam == HTCAPTION && (w->style & WS_MAXIMIZEBOX))
        SendMessage(hwnd, WM_SYSCOMMAND, (w->style & WS_MAXIMIZE) ? SC_RESTORE : SC_MAXIMIZE, lParam);
      return 0;
    // Alt+F4 closes the top-level window, and Shift+F10 asks for a context menu from the keyboard.
    case WM_SYSKEYDOWN:
      if (wParam == VK_F4 && (lParam & kAltHeld))
        SendMessage(d.TopLevelOf(hwnd), WM_SYSCOMMAND, SC_CLOSE, 0);
      else if (wParam == VK_F10 && GetKeyState(VK_SHIFT) < 0)
        SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), kNoPoint);
      return 0;
    case WM_KEYUP:
      if (wParam == VK_APPS) SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), kNoPoint);
      return 0;
    case WM_SYSCHAR:
      if (wParam == ' ' && (lParam & kAltHeld)) SendMessage(d.TopLevelOf(hwnd), WM_SYSCOMMAND, SC_KEYMENU, ' ');
      return 0;
    case WM_CHANGEUISTATE:
      // The top-level window decides for all its controls.
      if ((w->style & WS_CHILD) && w->parent) return SendMessage(w->parent, WM_CHANGEUISTATE, wParam, lParam);
      // A top-level window broadcasts only when its cues would change, so repeated requests send
      // nothing.
      if (ChangedCues(w->uiState, wParam) != w->uiState) SendMessage(hwnd, WM_UPDATEUISTATE, wParam, lParam);
      return 0;
    case WM_UPDATEUISTATE: {
      w->uiState = ChangedCues(w->uiState, wParam);
      // Copies the child list because a child's handler may change it.
      const std::vector<HWND> children = w->children;
      for (HWND child : children) SendMessage(child, WM_UPDATEUISTATE, wParam, lParam);
      return 0;
    }
    case WM_QUERYUISTATE: return w->uiState;
    case WM_SYSCOMMAND:
      // The low four bits of a system command belong to the system, so they are masked off before
      // matching.
      switch (wParam & 0xFFF0) {
        case SC_CLOSE: SendMessage(hwnd, WM_CLOSE, 0, 0); return 0;
        case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); return 0;
        case SC_MAXIMIZE: ShowWindow(hwnd, SW_MAXIMIZE); return 0;
        case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); return 0;
        case SC_MOVE:
        case SC_SIZE:
          // Moving and sizing run through the desktop's hook; without one the command does
          // nothing.
          if (d.sizeMoveLoop) d.sizeMoveLoop(hwnd, wParam, lParam);
          return 0;
        case SC_KEYMENU:
          if (lParam == ' ' && (w->style & WS_SYSMENU)) sim::OpenWindowMenu(hwnd);
          return 0;
        default: return 0;
      }
    default: return 0;
  }
}
