// Internal state of the simulated desktop, shared by the files that implement
// the window manager. Nothing above the platform layer includes this.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Win32.h"
#include "platform/sim/core/HandleTable.h"

namespace sim {

enum class SizingSteps : unsigned char;  // Driver.h

struct WindowClass {
  std::string name;  // as registered; lookups ignore case
  UINT style = 0;
  WNDPROC proc = nullptr;
  HINSTANCE instance = nullptr;
  int windowExtraBytes = 0;
  WNDCLASSEX info{};
  bool unicode = false;  // registered with RegisterClassExW
};

struct Window {
  HWND handle = nullptr;
  std::string className;
  UINT classStyle = 0;
  WNDPROC proc = nullptr;
  bool unicode = false;  // `proc` takes the text of messages in UTF-16
  DWORD style = 0;
  DWORD exStyle = 0;
  RECT rect{};         // screen coordinates for top-level windows, parent-client ones for children
  RECT frame{};        // thickness of the non-client frame on each side
  RECT restoreRect{};  // where a minimised or maximised window returns to
  HWND parent = nullptr;
  HWND owner = nullptr;
  LONG_PTR id = 0;
  LONG_PTR userData = 0;
  HINSTANCE instance = nullptr;
  std::string text;
  std::vector<BYTE> extra;     // the class's window extra bytes
  std::vector<HWND> children;  // z-order, topmost first
  bool needsPaint = false;
  bool messageOnly = false;   // HWND_MESSAGE windows: never shown, never hit
  bool otherProgram = false;  // the shell's or another program's, not the program's own
  bool destroying = false;
  UINT dpi = USER_DEFAULT_SCREEN_DPI;  // a top-level window's; its children go by it
  bool dpiChanging = false;            // inside its WM_DPICHANGED, so its own moves start no other
  // UISF_ flags of the keyboard cues it hides: focus rectangles and access
  // letters stay hidden until the keyboard is used on the window.
  WORD uiState = UISF_HIDEFOCUS | UISF_HIDEACCEL;
};

// A display attached to the desktop.
struct Monitor {
  HMONITOR handle = nullptr;
  int number = 0;        // its device is \\.\DISPLAY<number>; a monitor attached takes the lowest one free
  RECT rect{};           // virtual-screen coordinates; the primary's follows SM_CXSCREEN and SM_CYSCREEN
  RECT work{};           // what the shell leaves of it for other windows
  bool workSet = false;  // until the shell or SPI_SETWORKAREA says, all of it
  UINT dpi = USER_DEFAULT_SCREEN_DPI;
};

struct Timer {
  HWND hwnd = nullptr;
  UINT_PTR id = 0;
  UINT interval = 0;
  DWORD due = 0;
  TIMERPROC proc = nullptr;
};

struct QueuedMessage {
  MSG msg{};
  bool stamped = false;  // input carries the time and cursor of its event
};

// What the input subsystem did when the message loop asked it for input.
enum class InputOutcome {
  None,      // no input is waiting
  Message,   // an input message was handed out
  Consumed,  // an input event was used up without a message for the caller (eaten by click activation, fed to
             // a move or size loop, a click on the empty desktop); handlers may have posted, so look again
};

// A subsystem that must forget a window when it is destroyed (the shell's bar
// list, timers) registers one of these.
using WindowDestroyedListener = std::function<void(HWND)>;

// Where window handles start: the desktop window's own handle, below every
// window's.
inline constexpr std::uintptr_t kDesktopWindowHandle = 0x10000;
// Where monitor handles start, apart from window handles.
inline constexpr std::uintptr_t kMonitorHandlesBase = 0x20000;

// Classic Windows metrics at 96 pixels per inch.
std::map<int, int> DefaultMetrics();

// Everything a reset puts back. Each member's initialiser is its state on a
// fresh desktop, so the defaults are written once, here.
struct DesktopState {
  // ---- windows
  std::map<std::string, WindowClass> classes;  // key: lower-case name; the system's are added by Reset
  // Atoms only count up, so a class registered after another went never
  // shares the atom of one that is still there.
  ATOM nextClassAtom = 0xC000;
  // Window handles restart with the desktop, as in a new session.
  HandleTable<std::unique_ptr<Window>, HWND> windows{kDesktopWindowHandle};
  std::vector<HWND> topLevel;  // z-order, top first; the topmost band leads

  // ---- messages
  std::deque<QueuedMessage> posted;
  bool quitPosted = false;
  int quitCode = 0;
  DWORD messagePos = 0;
  LONG messageTime = 0;
  std::function<void(HWND, UINT, WPARAM, LPARAM)> spy;
  std::function<bool()> idleHandler;
  // The input subsystem hands queued mouse and keyboard input to the message
  // loop through this; `remove` false only peeks. The subsystem installs it
  // again after each reset.
  std::function<InputOutcome(MSG&, bool remove)> inputSource;
  std::map<std::string, UINT> registeredMessages;
  // The width each procedure was last registered or set with, so that
  // CallWindowProc and CallWindowProcW convert the text for it.
  std::map<WNDPROC, bool> procedureIsWide;
  // Runs the modal move or size loop that SC_MOVE and SC_SIZE start; the input
  // subsystem provides it, again after each reset.
  std::function<void(HWND, WPARAM, LPARAM)> sizeMoveLoop;

  // ---- activation, focus, capture, input state
  HWND active = nullptr;
  HWND focus = nullptr;
  HWND capture = nullptr;
  POINT cursor{};  // where the physical cursor is; key and button state belong to the input subsystem

  // ---- timers
  std::vector<Timer> timers;
  size_t timerLimit = 10000;
  UINT_PTR nextThreadTimerId = 1;

  // ---- clock
  bool realClock = false;
  DWORD simulatedNow = 0;
  DWORD setWindowPosCost = 10;
  unsigned idleClockReads = 0;

  // ---- metrics and parameters
  std::map<int, int> metrics = DefaultMetrics();
  bool dragFullWindows = true;
  UINT doubleClickTime = 500;
  SizingSteps sizingSteps{};  // Driver.h; the first, Windows' own, by default
  bool ownedStayTopmost = false;

  // ---- monitors: the primary first, at 0,0. Kept in the order they were
  // attached, which EnumDisplayMonitors follows, so a list rather than a table.
  HandleSequence monitorHandles{kMonitorHandlesBase};  // before `monitors`: the primary takes the first
  std::vector<Monitor> monitors{Monitor{monitorHandles.Next<HMONITOR>(), 1}};

  // ---- message boxes shown
  std::vector<std::string> messageBoxes;
};

class Desktop : public DesktopState {
 public:
  Desktop();

  void Reset();

  // ---- windows
  Window* Find(HWND hwnd);
  Window& Require(HWND hwnd);  // only for handles already validated
  Window* FindClassWindow(const std::string& className);
  HWND NewHandle();
  std::vector<HWND>& SiblingsOf(const Window& w);
  HWND TopLevelOf(HWND hwnd);
  RECT ScreenRect(const Window& w);  // outer rectangle in screen coordinates
  RECT ClientScreenRect(const Window& w);
  bool IsVisibleChain(const Window& w);

  // ---- clock
  void Advance(DWORD ms);

  // Subsystems that keep their own state (the shell, input, registry) hear of
  // these; the lists survive a reset, since the subsystems stay registered.
  std::vector<WindowDestroyedListener> destroyedListeners;
  std::vector<std::function<void()>> resetListeners;           // after a reset
  std::vector<std::function<void(HWND)>> activationListeners;  // the active window changed
  std::vector<std::function<void(HWND)>> windowPosListeners;   // a window moved, sized, showed or hid
};

Desktop& TheDesktop();

// The window, or null with ERROR_INVALID_WINDOW_HANDLE.
Window* ValidWindow(HWND hwnd);

// Starts the shell's appbar service (ShellService.cpp); the desktop does it on
// its first use, so the taskbar and the work area are there from the start.
void StartShell();

std::string ClassKey(LPCSTR name);
const WindowClass* FindClass(LPCSTR name);
// RegisterClassEx and RegisterClassExW: the class's names in UTF-8.
ATOM RegisterWindowClass(const WNDCLASSEX& wc, bool unicode);

// Installs the input subsystem's hooks on a desktop under construction
// (InputSystem.cpp); it keeps them installed across resets.
void AttachInput(Desktop& desktop);

// Puts the system's own classes (BUTTON, STATIC, MDIClient) on a desktop being made or reset.
void RegisterSystemClasses(Desktop& desktop);

// The primary monitor's rectangle, from the screen size metrics in force.
RECT ScreenBounds();

// The monitors in the order they were attached, the primary first, its
// rectangle brought up to date with the screen size metrics.
std::vector<Monitor>& Monitors();
Monitor* FindMonitor(HMONITOR handle);
// The monitor sharing most of `r`, or the nearest one when none does.
Monitor& MonitorOfRect(const RECT& r);
// A monitor's work area: the part the shell's bars leave free.
RECT WorkAreaOf(const Monitor& m);
// The bounding rectangle of every monitor.
RECT VirtualScreen();
// Makes a change of the displays (MonitorDriver.h says what follows one).
void ChangeDisplays(const std::function<void()>& change);

// Milliseconds on the clock in force (simulated or real).
DWORD Now();

// When the earliest timer falls due; `any` is false when there is no timer.
DWORD NextTimerDue(bool& any);

// The default answer to WM_NCHITTEST, from the frame geometry.
LRESULT DefaultHitTest(HWND hwnd, POINT screen);

// Recomputes the client area through WM_NCCALCSIZE.
void RecalcFrame(HWND hwnd);

// Delivers a message straight to a window's procedure, as SendMessage does.
LRESULT Deliver(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// The same for a message whose text is UTF-16 (`wide`), as SendMessageW sends it.
LRESULT DeliverAs(bool wide, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Calls a procedure that takes text of one width (`procWide`) with a message
// whose text is of the other or the same (`senderWide`), converting the text
// of WM_NCCREATE, WM_CREATE, WM_SETTEXT, WM_GETTEXT and WM_GETTEXTLENGTH
// both ways (TextMessages.cpp).
LRESULT CallProcedure(WNDPROC proc, bool procWide, bool senderWide, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Puts a procedure in a window's slot, taking text of the width given;
// answers the one that was there.
WNDPROC SetProcedure(Window& w, WNDPROC proc, bool wide);

// Frame thickness that the styles give a window at a DPI.
RECT FrameFor(DWORD style, DWORD exStyle, UINT dpi);

// The DPI a window is drawn at: its top-level window's.
UINT DpiOf(const Window& w);
// A top-level window that has come to lie mostly on a monitor of another DPI
// (moved, or its monitor's DPI changed) gets WM_GETDPISCALEDSIZE and
// WM_DPICHANGED with the rectangle suggested for the new DPI; others nothing.
// `scaled`: the window stayed where it was and its monitor's scale changed.
void FollowMonitorDpi(HWND hwnd, bool scaled = false);

// The window manager's default minimum/maximum answer for a window.
MINMAXINFO DefaultMinMaxInfo(const Window& w);

// Activates a top-level window (or none) with the given WA_ state.
HWND Activate(HWND hwnd, WORD how);

// Activation that follows a window going away or being hidden.
void ActivateNextAfter(HWND leaving);

// Forget the focus and capture held by a window that is going away.
void DropFocusAndCapture(HWND leaving);

// Removes a window and its children without a message to any of them, as
// Windows does when the process that owns them ends.
void DiscardWindow(HWND hwnd);

// SetWindowPos without the clock cost that a caller's call carries.
BOOL MoveWindowTo(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);

// Z-order helpers.
void PlaceInZOrder(Window& w, HWND insertAfter);
void RemoveFromZOrder(Window& w);

}  // namespace sim
