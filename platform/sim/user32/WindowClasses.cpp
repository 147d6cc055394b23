// Window classes: registration and lookup. Class names ignore case.
#include <algorithm>
#include <cctype>

#include "platform/sim/core/Desktop.h"
#include "platform/sim/core/TextCopy.h"

namespace sim {
// Names are folded to lower case byte by byte, so "BUTTON" and "button" give one key. A number
// yields the empty string, which matches no class, because registration refuses an empty name.
std::string ClassKey(LPCSTR name) {
  // Classes are found by name only: a number (an atom) names none.
  if (IS_INTRESOURCE(name)) return std::string();
  std::string key = name;
  std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
  return key;
}

// The pointer leads into the desktop's class map and holds only until that class is unregistered
// or the desktop is reset.
const WindowClass* FindClass(LPCSTR name) {
  auto& classes = TheDesktop().classes;
  auto it = classes.find(ClassKey(name));
  return it == classes.end() ? nullptr : &it->second;
}
}  // namespace sim

namespace sim {
// Both the narrow and the wide registration end here. `unicode` records which width the class's
// procedure expects.
ATOM RegisterWindowClass(const WNDCLASSEX& wc, bool unicode) {
  if (!wc.lpszClassName || !*wc.lpszClassName || !wc.lpfnWndProc || wc.cbWndExtra < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  auto& classes = TheDesktop().classes;
  std::string key = ClassKey(wc.lpszClassName);
  if (classes.count(key)) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return 0;
  }
  // The check comes before the increment, so 0xFFFF is the last atom given out. For example, a
  // counter at 0xFFFE returns 0xFFFF, and the next registration is refused.
  if (TheDesktop().nextClassAtom == 0xFFFF) {  // the atom range is used up
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  WindowClass c;
  c.name = wc.lpszClassName;
  c.style = wc.style;
  c.proc = wc.lpfnWndProc;
  c.instance = wc.hInstance;
  c.windowExtraBytes = wc.cbWndExtra;
  c.info = wc;
  c.info.lpszClassName = nullptr;  // the caller's string need not outlive the call
  c.info.lpszMenuName = nullptr;
  c.unicode = unicode;
  classes.emplace(key, c);
  // This is keyed by procedure, not by class, so one procedure registered by both calls takes the
  // width of the later one.
  TheDesktop().procedureIsWide[wc.lpfnWndProc] = unicode;
  return ++TheDesktop().nextClassAtom;
}
}  // namespace sim

ATOM RegisterClassEx(const WNDCLASSEX* wc) {
  if (!wc || wc->cbSize != sizeof(WNDCLASSEX)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return sim::RegisterWindowClass(*wc, false);
}

ATOM RegisterClass(const WNDCLASS* wc) {
  if (!wc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // The small icon has no field in WNDCLASS, so it is left null.
  WNDCLASSEX ex{sizeof(WNDCLASSEX), wc->style,   wc->lpfnWndProc,   wc->cbClsExtra,   wc->cbWndExtra,    wc->hInstance,
                wc->hIcon,          wc->hCursor, wc->hbrBackground, wc->lpszMenuName, wc->lpszClassName, nullptr};
  return RegisterClassEx(&ex);
}

BOOL UnregisterClass(LPCSTR className, HINSTANCE /*instance*/) {
  sim::Desktop& d = sim::TheDesktop();
  std::string key = sim::ClassKey(className);
  auto it = d.classes.find(key);
  if (it == d.classes.end()) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  // Every window's class name is compared by key, so a differing case still counts as a match.
  for (auto& [handle, w] : d.windows) {
    if (sim::ClassKey(w->className.c_str()) == key) {
      SetLastError(ERROR_ACCESS_DENIED);  // a class with windows cannot go
      return FALSE;
    }
  }
  d.classes.erase(it);
  return TRUE;
}

BOOL GetClassInfoEx(HINSTANCE /*instance*/, LPCSTR className, WNDCLASSEX* wc) {
  const sim::WindowClass* c = sim::FindClass(className);
  if (!c || !wc) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  *wc = c->info;
  // The stored copy keeps no name, so the caller's own string is handed back.
  wc->lpszClassName = className;
  return TRUE;
}

int GetClassName(HWND hwnd, LPSTR buffer, int maxCount) {
  sim::Window* w = sim::ValidWindow(hwnd);
  if (!w || maxCount <= 0) return 0;
  return static_cast<int>(sim::CopyTruncated(w->className, buffer, static_cast<size_t>(maxCount)));
}
