/// @class appbar::forms::TUtilityWindow
/// A hidden window whose messages go to an object's method: timers, list
/// windows and other helpers that need a window of their own but show nothing.
#pragma once

#include "platform/forms/WndProcThunks.h"

namespace appbar::forms {

class TUtilityWindow {
 public:
  /// Creates the window and binds it to `method`; throws EOutOfResources on failure.
  explicit TUtilityWindow(TWndMethod method);
  /// The method hears nothing of the window's destruction: it may belong to an
  /// object that is itself going away.
  ~TUtilityWindow();
  TUtilityWindow(const TUtilityWindow&) = delete;
  TUtilityWindow& operator=(const TUtilityWindow&) = delete;

  /// The hidden window.
  HWND Handle() const noexcept { return FHandle; }

 private:
  WNDPROC FProc = nullptr;
  HWND FHandle = nullptr;
};

}  // namespace appbar::forms
