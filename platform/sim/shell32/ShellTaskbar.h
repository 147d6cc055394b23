// The shell's own taskbar as a window of the simulated desktop: a topmost
// popup tool window of the shell's class on its strip, so it shows in
// pictures and the mouse hits it. It never takes the activation from the
// program's windows.
#pragma once

#include "platform/Win32.h"

namespace sim {

struct TaskbarSettings {
  bool present = true;
  UINT edge = ABE_BOTTOM;
  int thickness = 30;
  bool autoHide = false;
  bool alwaysOnTop = true;
  friend bool operator==(const TaskbarSettings&, const TaskbarSettings&) = default;
};

// Window class of the taskbar, as Windows names it.
inline constexpr const char* kTaskbarClass = "Shell_TrayWnd";

class Taskbar {
 public:
  // Makes the window if there is none, then puts it where the settings say:
  // on its strip, or, auto-hidden, all but a sliver beyond its edge; on top
  // unless a full-screen window is in front. The settings must say present.
  void Show(const TaskbarSettings& settings, bool behindFullScreen);
  // Destroys the window; the shell forgets it first, so its destruction is no news.
  void Destroy();
  // The window went away without the shell's doing (a program destroyed it,
  // or the desktop was reset).
  void Forget();
  HWND Handle() const { return hwnd_; }

  // The strip of screen the taskbar takes when it is not auto-hidden.
  static RECT StripFor(const TaskbarSettings& settings, RECT screen);

 private:
  enum class Layer { None, Topmost, Normal, Bottom };
  HWND hwnd_ = nullptr;
  Layer layer_ = Layer::None;
};

}  // namespace sim
