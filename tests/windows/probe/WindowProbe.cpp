// Reports a top-level window's rectangle and styles, and the desktop's work
// area, for scripts that drive a program with real input and cannot see inside
// a Wine desktop, whose windows are not X windows of their own.
//
//   window-probe [--process PID] [--wait MS | --gone MS | --track MS] CLASS [TITLE]
//   window-probe --processes CLASS [TITLE]
//   window-probe [--process PID] --each-line CLASS [TITLE]
//   window-probe --monitors
//
// For a shown window it prints
//   window L T R B caption yes|no toolwindow yes|no topmost yes|no style 0xXXXXXXXX exstyle 0xXXXXXXXX
//   workarea L T R B
//   checkbox "CAPTION" checked|unchecked|grayed   (one line for each check box in it)
//   thread movesize yes|no active yes|no   (its thread is in a move or size loop; it is the active window)
//   focus "TEXT"|none   (the window with the keyboard focus in its thread, by its text)
//   handle 0xH process PID owner 0xH|none owner-topmost yes|no|none owner-visible yes|no|none
// --process PID takes only a window of that process, where several programs
// show windows of one class and title; --processes prints, for each such
// shown window, "process PID", in z-order from the top. --each-line prints
// "rect L T R B" (or "absent") for each line it reads, at once, for scripts
// that read the window after every small step and cannot wait for Wine to
// start a probe each time.
// and "absent" when no window of that class (and title) is shown.
// --wait polls up to MS milliseconds for the window to be shown; --gone polls
// up to MS milliseconds for it to be no longer shown, then prints "gone".
// --track watches the shown window and prints
//   rect L T R B at MICROSECONDS
// each time its rectangle changes, the first as it was when the watch began,
// with the time since then: the frames of an animation and the gaps between
// them, as far as polling catches them. It stops once the
// window, having moved, has kept still for a second, or after MS milliseconds.
// --monitors prints, for each monitor Windows reports,
//   monitor L T R B work L T R B primary yes|no
// Exit status 0 when the awaited state holds, 1 when it does not, 2 on a usage error.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/Win32.h"

namespace {

const char* YesNo(bool value) { return value ? "yes" : "no"; }

// The process whose window is wanted; 0 takes any.
DWORD wantedProcess = 0;

DWORD ProcessOf(HWND window) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  return process;
}

// A hidden window counts as absent: a person could not see or click it.
HWND FindShownWindow(const char* className, const char* title) {
  for (HWND window = FindWindowExA(nullptr, nullptr, className, title); window != nullptr;
       window = FindWindowExA(nullptr, window, className, title)) {
    if (IsWindowVisible(window) && (wantedProcess == 0 || ProcessOf(window) == wantedProcess)) return window;
  }
  return nullptr;
}

void PrintProcesses(const char* className, const char* title) {
  for (HWND window = FindWindowExA(nullptr, nullptr, className, title); window != nullptr;
       window = FindWindowExA(nullptr, window, className, title)) {
    if (IsWindowVisible(window)) std::printf("process %lu\n", static_cast<unsigned long>(ProcessOf(window)));
  }
}

// The window that owns it (a form's is the application's hidden window): an
// owned window lies above its owner, so an owner in the topmost band can
// hold it there.
void PrintOwner(HWND window) {
  HWND owner = GetWindow(window, GW_OWNER);
  const bool ownerTopmost =
      owner != nullptr && (static_cast<DWORD>(GetWindowLongA(owner, GWL_EXSTYLE)) & WS_EX_TOPMOST) != 0;
  std::printf("handle 0x%llX process %lu owner ", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window)),
              static_cast<unsigned long>(ProcessOf(window)));
  if (owner == nullptr)
    std::printf("none owner-topmost none owner-visible none\n");
  else
    std::printf("0x%llX owner-topmost %s owner-visible %s\n",
                static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(owner)), YesNo(ownerTopmost),
                YesNo(IsWindowVisible(owner) != FALSE));
}

// Polls until the window is shown (or, with `shown` false, no longer shown),
// or the time runs out; returns the window as last seen.
HWND AwaitWindow(const char* className, const char* title, bool shown, DWORD timeoutMs) {
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  for (;;) {
    HWND window = FindShownWindow(className, title);
    if ((window != nullptr) == shown || GetTickCount64() >= deadline) return window;
    Sleep(50);
  }
}

void PrintWindow(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  const auto style = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
  const auto exStyle = static_cast<DWORD>(GetWindowLongA(window, GWL_EXSTYLE));
  std::printf("window %ld %ld %ld %ld caption %s toolwindow %s topmost %s style 0x%08lX exstyle 0x%08lX\n", rect.left,
              rect.top, rect.right, rect.bottom, YesNo((style & WS_CAPTION) == WS_CAPTION),
              YesNo((exStyle & WS_EX_TOOLWINDOW) != 0), YesNo((exStyle & WS_EX_TOPMOST) != 0),
              static_cast<unsigned long>(style), static_cast<unsigned long>(exStyle));
}

void PrintWorkArea() {
  RECT area{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
  std::printf("workarea %ld %ld %ld %ld\n", area.left, area.top, area.right, area.bottom);
}

bool IsCheckBoxType(DWORD type) {
  return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE;
}

const char* CheckStateName(LRESULT state) {
  if (state == BST_CHECKED) return "checked";
  return state == BST_INDETERMINATE ? "grayed" : "unchecked";
}

BOOL CALLBACK PrintCheckBox(HWND child, LPARAM) {
  char className[16] = {};
  GetClassNameA(child, className, sizeof className);
  const auto type = static_cast<DWORD>(GetWindowLongA(child, GWL_STYLE)) & BS_TYPEMASK;
  if (lstrcmpiA(className, "Button") != 0 || !IsCheckBoxType(type)) return TRUE;
  char caption[256] = {};
  GetWindowTextA(child, caption, sizeof caption);
  std::printf("checkbox \"%s\" %s\n", caption, CheckStateName(SendMessageA(child, BM_GETCHECK, 0, 0)));
  return TRUE;
}

void PrintThreadState(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  const DWORD thread = GetWindowThreadProcessId(window, nullptr);
  const bool known = GetGUIThreadInfo(thread, &info) != FALSE;
  std::printf("thread movesize %s active %s\n", known ? YesNo((info.flags & GUI_INMOVESIZE) != 0) : "unknown",
              known ? YesNo(info.hwndActive == window) : "unknown");
  // The control the keyboard goes to, by its text.
  char caption[256] = {};
  if (known && info.hwndFocus != nullptr) GetWindowTextA(info.hwndFocus, caption, sizeof caption);
  std::printf("focus %s%s%s\n", known && info.hwndFocus != nullptr ? "\"" : "",
              known && info.hwndFocus != nullptr ? caption : "none", known && info.hwndFocus != nullptr ? "\"" : "");
}

// Microseconds since `start`, from the performance counter: the tick count
// moves in steps too coarse for the gaps between frames.
long long MicrosecondsSince(const LARGE_INTEGER& start) {
  LARGE_INTEGER now{};
  LARGE_INTEGER frequency{};
  QueryPerformanceCounter(&now);
  QueryPerformanceFrequency(&frequency);
  return (now.QuadPart - start.QuadPart) * 1000000 / frequency.QuadPart;
}

// Polls every millisecond, so that few frames of a slide slip through.
void TrackWindow(HWND window, DWORD durationMs) {
  constexpr ULONGLONG kStillMs = 1000;
  const ULONGLONG deadline = GetTickCount64() + durationMs;
  LARGE_INTEGER start{};
  QueryPerformanceCounter(&start);
  RECT last{};
  bool first = true;
  bool moved = false;
  ULONGLONG lastChange = GetTickCount64();
  while (IsWindow(window) && GetTickCount64() < deadline) {
    RECT rect{};
    GetWindowRect(window, &rect);
    if (first || !EqualRect(&rect, &last)) {
      std::printf("rect %ld %ld %ld %ld at %lld\n", rect.left, rect.top, rect.right, rect.bottom,
                  MicrosecondsSince(start));
      std::fflush(stdout);
      if (!first) moved = true;
      lastChange = GetTickCount64();
    } else if (moved && GetTickCount64() - lastChange >= kStillMs) {
      return;
    }
    first = false;
    last = rect;
    Sleep(1);  // leaves the processor to the program being watched
  }
}

BOOL CALLBACK PrintMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!GetMonitorInfoA(monitor, &info)) return TRUE;
  const RECT& r = info.rcMonitor;
  const RECT& w = info.rcWork;
  std::printf("monitor %ld %ld %ld %ld work %ld %ld %ld %ld primary %s\n", r.left, r.top, r.right, r.bottom, w.left,
              w.top, w.right, w.bottom, YesNo((info.dwFlags & MONITORINFOF_PRIMARY) != 0));
  return TRUE;
}

int Usage() {
  std::fprintf(stderr,
               "usage: window-probe [--process PID] [--wait MS | --gone MS | --track MS] CLASS [TITLE]"
               " | --processes CLASS [TITLE] | --monitors\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  DWORD timeoutMs = 0;
  bool awaitGone = false;
  bool track = false;
  int arg = 1;
  if (argc == 2 && std::string(argv[1]) == "--monitors") {
    EnumDisplayMonitors(nullptr, nullptr, PrintMonitor, 0);
    return 0;
  }
  if (argc >= 3 && argc <= 4 && std::string(argv[1]) == "--processes") {
    PrintProcesses(argv[2], argc == 4 ? argv[3] : nullptr);
    return 0;
  }
  if (arg + 1 < argc && std::string(argv[arg]) == "--process") {
    char* end = nullptr;
    wantedProcess = static_cast<DWORD>(std::strtoul(argv[arg + 1], &end, 10));
    if (end == argv[arg + 1] || *end != '\0' || wantedProcess == 0) return Usage();
    arg += 2;
  }
  bool eachLine = false;
  if (arg < argc && std::string(argv[arg]) == "--each-line") {
    eachLine = true;
    ++arg;
  }
  if (!eachLine && arg < argc && argv[arg][0] == '-') {
    const std::string option = argv[arg];
    if ((option != "--wait" && option != "--gone" && option != "--track") || arg + 1 >= argc) return Usage();
    char* end = nullptr;
    const unsigned long value = std::strtoul(argv[arg + 1], &end, 10);
    if (end == argv[arg + 1] || *end != '\0') return Usage();
    timeoutMs = static_cast<DWORD>(value);
    awaitGone = option == "--gone";
    track = option == "--track";
    arg += 2;
  }
  if (argc - arg != 1 && argc - arg != 2) return Usage();
  const char* className = argv[arg];
  const char* title = argc - arg == 2 ? argv[arg + 1] : nullptr;

  if (eachLine) {
    char line[256];
    while (std::fgets(line, sizeof line, stdin) != nullptr) {
      HWND window = FindShownWindow(className, title);
      RECT rect{};
      if (window == nullptr || !GetWindowRect(window, &rect))
        std::printf("absent\n");
      else
        std::printf("rect %ld %ld %ld %ld\n", rect.left, rect.top, rect.right, rect.bottom);
      std::fflush(stdout);
    }
    return 0;
  }
  if (track) {
    HWND window = FindShownWindow(className, title);
    if (window == nullptr) {
      std::printf("absent\n");
      return 1;
    }
    TrackWindow(window, timeoutMs);
    return 0;
  }
  HWND window = AwaitWindow(className, title, !awaitGone, timeoutMs);
  if (awaitGone) {
    if (window != nullptr) {
      PrintWindow(window);
      return 1;
    }
    std::printf("gone\n");
    return 0;
  }
  if (window == nullptr) {
    std::printf("absent\n");
    return 1;
  }
  PrintWindow(window);
  PrintWorkArea();
  EnumChildWindows(window, PrintCheckBox, 0);
  PrintThreadState(window);
  PrintOwner(window);
  return 0;
}
