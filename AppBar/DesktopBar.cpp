// The plain face of the bar: TAppBar's engine on a window that is no form's,
// its options as plain values, its events as std::function, its failures as
// appbar::Error.
#include "AppBar/DesktopBar.h"

#include <string>
#include <utility>

#include "AppBar/AppBar.h"
#include "platform/forms/Exceptions.h"
#include "platform/forms/Utf16.h"

namespace appbar {

using namespace forms;

namespace {

// Runs `action`, turning the framework's exceptions into appbar::Error.
template <typename Action>
decltype(auto) Translated(Action&& action) {
  // Only forms::Exception is turned into appbar::Error; anything else thrown passes through
  // unchanged, and decltype(auto) hands back the action's own result, such as the engine's
  // unique_ptr.
  try {
    return std::forward<Action>(action)();
  } catch (const forms::Exception& failure) {
    throw Error(failure.what());
  }
}

// Rejects a null handle, a handle IsWindow does not accept, and any window whose style has
// WS_CHILD, each with an Error of its own.
HWND CheckedWindow(HWND window) {
  if (window == nullptr || !IsWindow(window)) throw Error("DesktopBar needs a window: the handle names none");
  if ((GetWindowLongPtr(window, GWL_STYLE) & WS_CHILD) != 0)
    throw Error("DesktopBar needs a top-level window: the window is a child window");
  return window;
}

}  // namespace

// TAppBar run on a plain HWND; it owns the plain Events and forwards the component's events and
// failures to them.
class DesktopBar::Engine final : public TAppBar {
 public:
  // An empty option set clears both saveOnClose and saveOnMoveResize.
  explicit Engine(HWND window) : TAppBar(window) {
    // The program loads and saves when it asks to.
    RegistrySaver().Options = {};
    RegistrySaver().Enabled = true;
    // Bound once here; each lambda looks at `events` only when it fires.
    Connect();
  }

  Events events;

  // The settings' store, for one load or save.
  void UseStore(const RegistryKey& key) {
    // The saver is pointed at a store again before each load or save, so it keeps the last store
    // used.
    RegistrySaver().UseRegistry(
        key.localMachine ? TAppBarRegLocation::rlLocalMachine : TAppBarRegLocation::rlCurrentUser, key.path);
  }
  void UseStore(const IniFile& file) { RegistrySaver().UseIniFile(file.path, file.section); }

 protected:
  // With no exception in flight there is nothing to report. A handler that returns normally has
  // dealt with the failure.
  void ReportException() override {
    const std::exception_ptr failure = std::current_exception();
    if (!failure) return;
    if (events.error) {
      try {
        events.error(failure);
        return;
      } catch (...) {
        // The handler failed too: what it threw is shown instead.
        ShowFailure(std::current_exception());
        return;
      }
    }
    ShowFailure(failure);
  }

 private:
  // The box is owned by the bar's window; the message text is converted to UTF-16 with
  // unconvertible bytes replaced.
  void ShowFailure(std::exception_ptr failure) const {
    MessageBoxW(FormHandle(), ToUtf16Replacing(MessageOf(failure)).c_str(), ToUtf16Replacing("Error").c_str(),
                MB_OK | MB_ICONSTOP);
  }

  // The component's events call the plain ones, which may be set at any time.
  void Connect() {
    // The handler edits a plain copy, which is always written back; the shared ordinals make the
    // round trip exact when it changes nothing.
    OnDocking = TAppBarDockingEvent([this](TObject*, TAppBarPlacement& placement) {
      if (!events.docking) return;
      Placement plain = PlainPlacement(placement);
      events.docking(plain);
      placement = PlacementOf(plain);
    });
    OnDocked = TAppBarDockedEvent([this](TObject*, TAppBarPlacement placement) {
      if (events.docked) events.docked(PlainPlacement(placement));
    });
    // The component's dock-move event is the plain `dragging` event.
    OnDockMove = TAppBarDockedEvent([this](TObject*, TAppBarPlacement placement) {
      if (events.dragging) events.dragging(PlainPlacement(placement));
    });
    // `allow` arrives true, so with no handler the slide goes ahead; a handler's return value
    // replaces it.
    OnHiding = TAppBarHidingEvent([this](TObject*, bool& allow) {
      if (events.hiding) allow = events.hiding();
    });
    OnUnhiding = TAppBarHidingEvent([this](TObject*, bool& allow) {
      if (events.unhiding) allow = events.unhiding();
    });
    OnFullScreenApp = TAppBarFullScreenAppEvent([this](TObject*, bool open) {
      if (events.fullScreenProgram) events.fullScreenProgram(open);
    });
    OnWindowArrange = TAppBarWindowArrangeEvent([this](TObject*, bool beginning) {
      if (events.windowsArranging) events.windowsArranging(beginning);
    });
    // Builds a notify event from a pointer to one Events member, tested when the event fires, so a
    // handler set later still runs.
    const auto notify = [this](std::function<void()> Events::*handler) {
      return TNotifyEvent([this, handler](TObject*) {
        if (events.*handler) (events.*handler)();
      });
    };
    OnExitSizeMove = notify(&Events::movedOrSized);
    OnUnableToAutoHide = notify(&Events::autoHideRefused);
    OnOtherAppBarPosChanged = notify(&Events::otherBarMoved);
    OnActivate = notify(&Events::activated);
    OnDeactivate = notify(&Events::deactivated);
    OnClick = notify(&Events::clicked);
  }

  // OnDblClick is rebound on each double-click message before the component handles it, so the
  // handler in force at that click decides.
  void BeforeFormMessage(TMessage& message, bool& handled) override {
    // Bound only while a handler is set: an unbound double click returns the
    // bar to its last placement.
    if (message.Msg == WM_NCLBUTTONDBLCLK || message.Msg == WM_LBUTTONDBLCLK)
      OnDblClick = events.doubleClicked ? TNotifyEvent([this](TObject*) { events.doubleClicked(); }) : TNotifyEvent();
    TAppBar::BeforeFormMessage(message, handled);
  }
};

// The window check runs inside Translated, but its Error is no forms::Exception and leaves
// unchanged; the options are applied only once the engine exists.
DesktopBar::DesktopBar(HWND window, const Options& options)
    : FEngine(Translated([&] { return std::make_unique<Engine>(CheckedWindow(window)); })) {
  SetOptions(options);
}

DesktopBar::~DesktopBar() = default;
DesktopBar::DesktopBar(DesktopBar&&) noexcept = default;
DesktopBar& DesktopBar::operator=(DesktopBar&&) noexcept = default;

// A moved-from bar holds a null engine, hence the null window.
HWND DesktopBar::Window() const noexcept { return FEngine ? FEngine->FormHandle() : nullptr; }

// Read back from the component, so sizes and placement reflect what the person changed since
// SetOptions.
Options DesktopBar::GetOptions() const {
  const TAppBar& bar = *FEngine;
  Options o;
  o.placement = PlainPlacement(bar.GetPlacement());
  o.autoHide = bar.AutoHide();
  o.hideWithinWorkArea = bar.DontSlideOnTaskBarWhenAutoHide;
  o.alwaysOnTop = bar.AlwaysOnTop();
  o.allowed = PlainEdges(bar.AllowedEdges);
  o.caption = PlainShown(bar.TitleBar());
  o.taskbarButton = PlainShown(bar.TaskIcon());
  const TAppBarDocking& docking = bar.Docking();
  o.docked = {docking.Width(),  docking.Height(),  docking.MinWidth,
              docking.MaxWidth, docking.MinHeight, docking.MaxHeight};
  const TAppBarFloatRestrictions& limits = bar.FloatRestrictions();
  o.floatLimits = {limits.Enabled, limits.MinWidth(), limits.MaxWidth(), limits.MinHeight(), limits.MaxHeight()};
  o.sizing = {bar.Sizing().Enabled, bar.Sizing().HorizontalIncrement, bar.Sizing().VerticalIncrement};
  o.sliding = {bar.Sliding().Enabled, bar.Sliding().SlideTime};
  return o;
}

// The docked limits are set before the docked width and height, and floating Enabled before the
// floating limits.
void DesktopBar::SetOptions(const Options& o) {
  Translated([&] {
    TAppBar& bar = *FEngine;
    bar.AllowedEdges = EdgesOf(o.allowed);
    bar.DontSlideOnTaskBarWhenAutoHide = o.hideWithinWorkArea;
    bar.SetAlwaysOnTop(o.alwaysOnTop);
    bar.SetTitleBar(ShowBehaviorOf(o.caption));
    TAppBarDocking& docking = bar.Docking();
    docking.MinWidth = o.docked.minWidth;
    docking.MaxWidth = o.docked.maxWidth;
    docking.MinHeight = o.docked.minHeight;
    docking.MaxHeight = o.docked.maxHeight;
    docking.SetWidth(o.docked.width);
    docking.SetHeight(o.docked.height);
    TAppBarFloatRestrictions& limits = bar.FloatRestrictions();
    limits.Enabled = o.floatLimits.enabled;
    limits.SetMinWidth(o.floatLimits.minWidth);
    limits.SetMaxWidth(o.floatLimits.maxWidth);
    limits.SetMinHeight(o.floatLimits.minHeight);
    limits.SetMaxHeight(o.floatLimits.maxHeight);
    bar.Sizing().Enabled = o.sizing.enabled;
    bar.Sizing().HorizontalIncrement = o.sizing.horizontal;
    bar.Sizing().VerticalIncrement = o.sizing.vertical;
    bar.Sliding().Enabled = o.sliding.enabled;
    bar.Sliding().SlideTime = o.sliding.milliseconds;
    // The placement last, applying what came before it once: the auto-hide
    // switch and the taskbar button re-apply it only when they change.
    const TAppBarPlacement placement = PlacementOf(o.placement);
    // Skipped when unchanged, since the RefreshPlacement below applies the placement anyway.
    if (bar.GetPlacement() != placement) bar.SetPlacement(placement);
    bar.SetTaskIcon(ShowBehaviorOf(o.taskbarButton));
    bar.SetAutoHide(o.autoHide);
    // Always runs, so the options above take effect even when neither placement, taskbar button
    // nor auto-hide changed.
    bar.RefreshPlacement();
  });
}

Placement DesktopBar::GetPlacement() const { return PlainPlacement(FEngine->GetPlacement()); }

void DesktopBar::SetPlacement(Placement placement) {
  Translated([&] { FEngine->SetPlacement(PlacementOf(placement)); });
}

bool DesktopBar::AutoHide() const { return FEngine->AutoHide(); }

void DesktopBar::SetAutoHide(bool autoHide) {
  Translated([&] { FEngine->SetAutoHide(autoHide); });
}

// ShowBar raises neither OnHiding nor OnUnhiding; when auto-hide is not active it only marks the
// bar shown and moves nothing.
void DesktopBar::Reveal(bool out) {
  Translated([&] { FEngine->ShowBar(out); });
}

Events& DesktopBar::Handlers() noexcept { return FEngine->events; }

// All four go through Transfer; only the direction flag differs.
void DesktopBar::Load(const RegistryKey& key) { Transfer(key, false); }
void DesktopBar::Load(const IniFile& file) { Transfer(file, false); }
void DesktopBar::Save(const RegistryKey& key) const { Transfer(key, true); }
void DesktopBar::Save(const IniFile& file) const { Transfer(file, true); }

// Const on the bar, yet it repoints the engine's saver, which the unique_ptr does not make const.
template <typename Store>
void DesktopBar::Transfer(const Store& store, bool save) const {
  Translated([&] {
    FEngine->UseStore(store);
    if (save)
      FEngine->RegistrySaver().SaveSettings();
    else
      FEngine->RegistrySaver().LoadSettings();
  });
}

}  // namespace appbar
