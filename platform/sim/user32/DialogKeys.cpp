// The dialog manager's keyboard interface: moving the focus among a window's
// controls with Tab, Shift+Tab and the arrow keys, as IsDialogMessage does
// for any window that holds controls, not only dialog boxes.
#include <algorithm>
#include <vector>

#include "platform/sim/core/Desktop.h"

namespace {

DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_STYLE)); }

bool Reachable(HWND hwnd) { return IsWindowVisible(hwnd) && IsWindowEnabled(hwnd); }

// The dialog's controls in z-order (the order they were made in, unless moved),
// going into those that hold controls of their own (WS_EX_CONTROLPARENT).
void CollectControls(HWND parent, std::vector<HWND>& out) {
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if ((GetWindowLongPtr(child, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) && Reachable(child))
      CollectControls(child, out);
    else
      out.push_back(child);
  }
}

// The item after (or before) `from` in `items` that `fits`, round again; the
// first (or last) that fits when `from` is not among them; null when none does.
template <class Fits>
HWND Step(const std::vector<HWND>& items, HWND from, bool previous, Fits fits) {
  const auto n = static_cast<std::ptrdiff_t>(items.size());
  if (n == 0) return nullptr;
  const auto at = std::find(items.begin(), items.end(), from);
  std::ptrdiff_t i = at == items.end() ? (previous ? n : -1) : at - items.begin();
  for (std::ptrdiff_t tried = 0; tried < n; ++tried) {
    i = ((previous ? i - 1 : i + 1) % n + n) % n;
    if (fits(items[static_cast<size_t>(i)])) return items[static_cast<size_t>(i)];
  }
  return nullptr;
}

bool KeyDown(int vk) { return GetKeyState(vk) < 0; }

// Shows the focus rectangle from now on: the keyboard is in use.
void ShowFocusCues(HWND dialog) { SendMessage(dialog, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0); }

}  // namespace

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  if (!sim::ValidWindow(dialog) || (control && control != dialog && !IsChild(dialog, control))) return nullptr;
  std::vector<HWND> controls;
  CollectControls(dialog, controls);
  HWND next = Step(controls, control, previous, [](HWND h) { return (StyleOf(h) & WS_TABSTOP) && Reachable(h); });
  return next ? next : control;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
  if (!sim::ValidWindow(dialog) || (control && control != dialog && !IsChild(dialog, control))) return nullptr;
  std::vector<HWND> controls;
  CollectControls(dialog, controls);
  const auto at = std::find(controls.begin(), controls.end(), control);
  if (at == controls.end()) return Step(controls, nullptr, previous, Reachable);
  // The group: back to the control that starts it, on to the one that starts the next.
  auto first = at;
  while (first != controls.begin() && !(StyleOf(*first) & WS_GROUP)) --first;
  auto last = at + 1;
  while (last != controls.end() && !(StyleOf(*last) & WS_GROUP)) ++last;
  const std::vector<HWND> group(first, last);
  HWND next = Step(group, control, previous, Reachable);
  return next ? next : control;
}

BOOL IsDialogMessage(HWND dialog, LPMSG msg) {
  if (!msg || !sim::ValidWindow(dialog)) return FALSE;
  if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
  const UINT dlgCode =
      static_cast<UINT>(SendMessage(msg->hwnd, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg)));
  if (msg->message == WM_KEYDOWN && !(dlgCode & (DLGC_WANTMESSAGE | DLGC_WANTALLKEYS))) {
    switch (msg->wParam) {
      case VK_TAB:
        if (dlgCode & DLGC_WANTTAB) break;
        if (!KeyDown(VK_CONTROL)) {
          ShowFocusCues(dialog);
          HWND focus = GetFocus();
          HWND next = GetNextDlgTabItem(dialog, focus == dialog ? nullptr : focus, KeyDown(VK_SHIFT));
          if (next) SetFocus(next);
        }
        return TRUE;
      case VK_LEFT:
      case VK_UP:
      case VK_RIGHT:
      case VK_DOWN: {
        if (dlgCode & DLGC_WANTARROWS) break;
        ShowFocusCues(dialog);
        const bool back = msg->wParam == VK_LEFT || msg->wParam == VK_UP;
        HWND next = GetNextDlgGroupItem(dialog, msg->hwnd == dialog ? nullptr : msg->hwnd, back);
        if (next && next != msg->hwnd) SendMessage(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(next), TRUE);
        return TRUE;
      }
      case VK_ESCAPE: SendMessage(dialog, WM_COMMAND, IDCANCEL, 0); return TRUE;
      case VK_RETURN:
        if (dlgCode & DLGC_DEFPUSHBUTTON) break;  // the button clicks itself
        SendMessage(dialog, WM_COMMAND, IDOK, 0);
        return TRUE;
      default: break;
    }
  }
  TranslateMessage(msg);
  DispatchMessage(msg);
  return TRUE;
}

// The keys it acts on carry no text, so both widths do the same.
BOOL IsDialogMessageW(HWND dialog, LPMSG msg) { return IsDialogMessage(dialog, msg); }
