/// @class appbar::TAppBarHost
/// What the bar asks of whoever owns the window it makes a bar, beyond the
/// window itself: how the owner frames it, which spot of it is empty, whether
/// it stands for the program (its minimising and taskbar button), its show
/// state, and where errors caught in the bar's own callbacks go. A form
/// answers for its window (TAppBar).
#pragma once

#include "platform/Win32.h"
#include "platform/forms/Form.h"

namespace appbar {

class TAppBarHost {
 public:
  /// The frame may carry a caption: a border other than none.
  virtual bool FrameTakesCaption() const = 0;
  /// The owner frames the window as a tool window of its own accord.
  virtual bool FrameIsToolWindow() const = 0;
  /// No control lies at this point of the window's client area: the spot
  /// drags the window like its caption.
  virtual bool IsEmptySpot(POINT screen) const = 0;
  /// The window stands for the program: minimising it minimises the program.
  virtual bool IsMainWindow() const = 0;
  /// Shows or hides the program's taskbar button, once the window shows.
  virtual void ShowTaskButton(bool show) = 0;
  /// The window's show state: normal, minimised or maximised.
  ///@{
  virtual forms::TWindowState WindowState() const = 0;
  virtual void SetWindowState(forms::TWindowState state) = 0;
  ///@}
  /// An exception caught where none may pass on: a timer tick, a system message.
  virtual void ReportException() = 0;

 protected:
  ~TAppBarHost() = default;
};

}  // namespace appbar
