/// @class appbar::DesktopBar
/// appbar::DesktopBar makes a top-level window of any Windows program an
/// application desktop toolbar of the shell: whatever made the window
/// (CreateWindowEx, or a framework that hands over its HWND), the window floats
/// or docks to a screen edge, where the shell reserves its strip, may hide
/// behind the edge and slide out under the mouse, docks when dragged to an
/// edge, sizes on its inner border in steps, drops its caption and taskbar
/// button while docked, stays on top and follows the shell's notifications.
///
/// @code
///   appbar::Options options;
///   options.placement = appbar::Placement::Right;
///   options.autoHide = true;
///   appbar::DesktopBar bar(hwnd, options);
///   bar.Load(appbar::IniFile{"MyBar.ini"});      // what the user left last time
///   ...
///   bar.Save(appbar::IniFile{"MyBar.ini"});
/// @endcode
///
/// The bar hooks the window with SetWindowSubclass, so the window's own
/// procedure and other subclasses keep their messages. Call it from the
/// thread that owns the window. The window stays the program's: destroying
/// the bar gives it back as it was (frame, always-on-top state, a floating
/// position; its strip back to the work area); destroying the window first
/// ends the bar's part with the shell, and the bar may then be destroyed at
/// leisure.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "AppBar/BarOptions.h"

/// A window handle as <windows.h> declares it, without taking in <windows.h>
/// and its macros: this header changes nothing in the program that includes it.
struct HWND__;
typedef HWND__* HWND;  // NOLINT(modernize-use-using): the system's own spelling

namespace appbar {

/// What the bar cannot do: a window that is not a top-level one, a store it
/// cannot open or write. The message names what and why.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Settings kept as values of a registry key, below the current user's root or
/// the machine's.
struct RegistryKey {
  std::string path;           ///< e.g. "Software\\MyCompany\\MyBar"
  bool localMachine = false;  ///< below HKEY_LOCAL_MACHINE, not HKEY_CURRENT_USER
};

/// Settings kept as keys of one section of an INI file. A bare file name lives
/// in the user's application-data folder; a path stays as given. Text is UTF-8.
struct IniFile {
  std::string path;                ///< the file: a bare name or a path
  std::string section = "AppBar";  ///< the section the settings are keys of
};

/// The bar's events. Each runs on the window's thread, from within the
/// window's messages; an exception one throws goes to `error`.
struct Events {
  /// A placement is about to be applied (not while dragged); the handler may change it.
  std::function<void(Placement& placement)> docking;
  /// A placement was applied.
  std::function<void(Placement placement)> docked;
  /// A drag took the bar over to another placement, not yet applied.
  std::function<void(Placement placement)> dragging;
  /// A drag or a sizing of the window ended.
  std::function<void()> movedOrSized;
  /// An auto-hide bar is about to slide in, or out; false keeps it where it is.
  ///@{
  std::function<bool()> hiding;
  std::function<bool()> unhiding;
  ///@}
  /// The docked edge cannot hide a bar (another bar hides there, or a monitor
  /// adjoins it): the bar docks as an ordinary one and hides again when it can.
  std::function<void()> autoHideRefused;
  /// A full-screen program opened or closed on the bar's monitor: the bar
  /// leaves the topmost band while it is open.
  std::function<void(bool open)> fullScreenProgram;
  /// The shell begins or ends arranging windows (tile, cascade).
  std::function<void(bool beginning)> windowsArranging;
  /// Another bar moved or sized.
  std::function<void()> otherBarMoved;
  /// The window was activated.
  std::function<void()> activated;
  /// The window was deactivated; an auto-hide bar has been asked to slide in first.
  std::function<void()> deactivated;
  /// A click or a double click on the bar where no child window is; a double
  /// click handler replaces the default (back to the last placement).
  ///@{
  std::function<void()> clicked;
  std::function<void()> doubleClicked;
  ///@}
  /// An exception the bar caught where it could not pass it on (a timer tick,
  /// a system message, an event handler). Without a handler, a message box says
  /// what went wrong.
  std::function<void(std::exception_ptr failure)> error;
};

class DesktopBar {
 public:
  /// Makes `window` a bar with `options`, placed at options.placement. Error
  /// when the handle names no window, or a child window. Call it, and
  /// everything else of the bar, on the thread that owns the window.
  explicit DesktopBar(HWND window, const Options& options = {});
  /// Leaves the shell and gives the window back; saves nothing.
  ~DesktopBar();
  DesktopBar(const DesktopBar&) = delete;
  DesktopBar& operator=(const DesktopBar&) = delete;
  /// Takes over another bar's window; the bar moved from holds none and may
  /// only be assigned to or destroyed (its Window() is null).
  ///@{
  DesktopBar(DesktopBar&&) noexcept;
  DesktopBar& operator=(DesktopBar&&) noexcept;
  ///@}

  /// The window the bar is on; null for a bar moved from.
  HWND Window() const noexcept;

  /// The options in force, with what the person changed (placement, size).
  Options GetOptions() const;
  /// Applies every option at once.
  void SetOptions(const Options& options);

  /// The placement in force, or the one a drag is tracking.
  Placement GetPlacement() const;
  /// Applies a placement: docks on an edge or floats.
  void SetPlacement(Placement placement);
  /// Whether the bar hides behind its edge while docked.
  bool AutoHide() const;
  /// Switches auto-hide on or off and places the bar again.
  void SetAutoHide(bool autoHide);
  /// Slides an auto-hide bar out (true) or back in, without asking the events.
  void Reveal(bool out);

  /// The bar's events, which may be set at any time.
  Events& Handlers() noexcept;

  /// Restores the settings stored there by this class or by TAppBar (the same
  /// value names): placement, auto-hide, sizes, floating rectangle, monitor.
  /// Nothing stored is no error: the bar stays as it is. A value that cannot
  /// be read ends the load there, keeping what came before.
  ///@{
  void Load(const RegistryKey& key);
  void Load(const IniFile& file);
  ///@}
  /// Writes the settings; Error when the key or file refuses them, naming it
  /// and the system's reason.
  ///@{
  void Save(const RegistryKey& key) const;
  void Save(const IniFile& file) const;
  ///@}

 private:
  class Engine;
  /// Points the bar's settings at `store` and loads or saves them there.
  template <typename Store>
  void Transfer(const Store& store, bool save) const;
  std::unique_ptr<Engine> FEngine;
};

}  // namespace appbar
