/// @class appbar::TAppBar
/// TAppBar: a non-visual component that turns the form owning it into an
/// application desktop toolbar of the shell. The form floats like any window or
/// docks to a screen edge, where the shell reserves its strip; a docked bar may
/// hide behind its edge and slide out under the mouse.
///
/// @code
///   auto* bar = new TAppBar(form);       // the form becomes an appbar, floating
///   bar->Docking().SetWidth(64);
///   bar->SetPlacement(TAppBarPlacement::bpLeft);  // docks left; maximised windows leave the strip free
///   bar->SetAutoHide(true);              // hides behind the left edge until the mouse comes
/// @endcode
#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "AppBar/AppBarDesk.h"
#include "AppBar/AppBarHost.h"
#include "AppBar/AppBarOptions.h"
#include "AppBar/AppBarTypes.h"
#include "AppBar/hooks/AppHookComponent.h"
#include "AppBar/ShellChannel.h"

namespace appbar {

class TAppBar : public TAppBarAppHookComponent, protected TAppBarHost {
  friend class TAppBarSettingsTransfer;  ///< the stored settings include the floating rectangle

 public:
  /// Hooks the form (creating its window), makes it topmost and records its
  /// rectangle as the floating one; at run time also registers it with the
  /// shell, applies the floating placement and posts the form a move-loop
  /// start and end, so the placement in force once the message loop runs is
  /// applied again.
  explicit TAppBar(forms::TComponent* owner);
  /// A bar on a window that is no form's, which the owner of the window keeps:
  /// the form's part (frame, controls, show state) is the window's own.
  explicit TAppBar(HWND window);
  /// Stops the auto-hide timer, frees the option objects and unhooks. Deleted
  /// while its form lives on, the bar first leaves the shell (its strip goes
  /// back to the work area) and gives the form back its caption, frame,
  /// always-on-top state, floating position and taskbar button. It saves
  /// nothing; with the form, the shell hears of its end from the window's
  /// WM_DESTROY.
  ~TAppBar() override;

  /// The class name layouts know the component by.
  std::string_view ClassName() const override { return "TAppBar"; }
  /// The published properties, as a layout reads and writes them.
  static const forms::PropertyTable& Properties();
  /// The same table, through the object.
  const forms::PropertyTable& PublishedProperties() const override { return Properties(); }

  // ---- published properties; the ones without a setter are plain fields below
  /// The user's setting: the form window's topmost state, except while a
  /// full-screen application keeps the bar at the bottom of the z-order, when
  /// it is the state the bar returns to once that application closes.
  bool AlwaysOnTop() const;
  /// While a full-screen application is open the new value waits for it to close.
  void SetAlwaysOnTop(bool value);
  /// The user's setting: docked, the bar hides behind its edge and slides out under the mouse.
  bool AutoHide() const noexcept { return FAutoHide; }
  /// Re-applies the placement (making or dropping the shell's auto-hide
  /// registration) and starts or stops the auto-hide timer; EOutOfResources
  /// when no timer is left, with AutoHide already in force.
  void SetAutoHide(bool value);
  /// The option objects: changed through a bar, only read through a const one.
  ///@{
  TAppBarDocking& Docking() noexcept { return *FDocking; }
  const TAppBarDocking& Docking() const noexcept { return *FDocking; }
  TAppBarFloatRestrictions& FloatRestrictions() noexcept { return *FFloatRestrictions; }
  const TAppBarFloatRestrictions& FloatRestrictions() const noexcept { return *FFloatRestrictions; }
  ///@}
  /// The placement a move loop is tracking, else the one in force.
  TAppBarPlacement GetPlacement() const noexcept;
  /// Applies a placement: an edge, bpFloat, or kNoPlacement (which leaves the
  /// shell). Fires OnDocking when it differs from the one in force and OnDocked
  /// always. A value that is none of these is refused with EPropertyError.
  void SetPlacement(TAppBarPlacement newPlacement);
  /// Where the settings are kept. A bar read from a layout loads them once it is
  /// read; for a bar made in code the program calls RegistrySaver().LoadSettings().
  ///@{
  TAppBarRegistrySaver& RegistrySaver() noexcept { return *FRegistrySaver; }
  const TAppBarRegistrySaver& RegistrySaver() const noexcept { return *FRegistrySaver; }
  ///@}
  /// The resize steps of a docked bar.
  ///@{
  TAppBarSizing& Sizing() noexcept { return *FSizing; }
  const TAppBarSizing& Sizing() const noexcept { return *FSizing; }
  ///@}
  /// The slide of an auto-hide bar.
  ///@{
  TAppBarSliding& Sliding() noexcept { return *FSliding; }
  const TAppBarSliding& Sliding() const noexcept { return *FSliding; }
  ///@}
  /// When the program's taskbar button shows: while floating, always or never.
  TAppBarShowBehavior TaskIcon() const noexcept { return FTaskIcon; }
  /// A new value re-applies the placement, which shows or hides the taskbar button.
  void SetTaskIcon(TAppBarShowBehavior value);
  /// When the form's caption shows: while floating, always or never.
  TAppBarShowBehavior TitleBar() const noexcept { return FTitleBar; }
  /// Shows or removes the caption at once; the rest of the decoration follows
  /// at the next applied placement.
  void SetTitleBar(TAppBarShowBehavior value);

  /// Applies the current placement again.
  virtual void RefreshPlacement();

  /// Slides an auto-hide bar out or in, without asking OnUnhiding / OnHiding.
  void ShowBar(bool show);
  /// Whether the cursor of the last message lies in the bar's rectangle widened
  /// by twice the double-click zone on each side.
  bool IsCursorNearBar() const;
  /// The placement a drag with the cursor at `point` (x low, y high 16 bits,
  /// each signed) would take, among the allowed ones.
  TAppBarPlacement EdgeFromPoint(TAppBarEdges allowedEdges, DWORD point) const;

 protected:
  /// The construction both constructors share, once the window is hooked.
  void Start();
  /// Clears the loading state, so what is applied from here on reaches the shell.
  void Loaded() override;
  void BeforeFormMessage(forms::TMessage& message, bool& handled) override;
  void AfterFormMessage(forms::TMessage& message) override;
  void UtilityWndProc(forms::TMessage& message) override;
  void BeforeAppMessage(forms::TMessage& message, bool& handled) override;

  // ---- what the form answers for its window (FormHost.cpp)
  bool FrameTakesCaption() const override;
  bool FrameIsToolWindow() const override;
  bool IsEmptySpot(POINT screen) const override;
  bool IsMainWindow() const override;
  void ShowTaskButton(bool show) override;
  forms::TWindowState WindowState() const override;
  void SetWindowState(forms::TWindowState state) override;
  void ReportException() override;
  void HandleHookException() override { ReportException(); }

  // ---- message handling: one handler a message; true keeps it from the form
  /// WM_DESTROY: the bar leaves the shell with its window and saves on closing.
  void HandleDestroy();
  /// WM_QUERYENDSESSION: saves on closing; a failed save is reported and refuses no log-off.
  void HandleQueryEndSession();
  /// WM_ENDSESSION: the bar leaves the shell when the session does end (`ending`).
  void HandleEndSession(bool ending);
  /// WM_WINDOWPOSCHANGING: refuses the change the keep-position latch holds back.
  bool HandleWindowPosChanging(WINDOWPOS& pos);
  /// WM_CAPTURECHANGED: a move loop that lost the mouse places the bar where it was tracked.
  void HandleCaptureChanged();
  /// WM_ACTIVATE: fires OnActivate or, after hiding an auto-hide bar, OnDeactivate.
  void HandleActivate(bool active);
  /// WM_ENTERSIZEMOVE: records where the loop starts.
  void HandleEnterSizeMove();
  /// WM_NCLBUTTONUP: fires OnClick.
  void HandleNcClick();
  /// WM_SETTINGCHANGE: a changed work area places the bar again.
  void HandleSettingChange(WPARAM setting);
  /// Messages registered at run time: the shell's restart.
  void HandleRegisteredMessage(UINT msg);
  /// Saves the settings when the registry saver is enabled with saveOnClose.
  void SaveOnClose();
  /// WM_GETMINMAXINFO: the tracking sizes, between a slide's ends while sliding, else within the placement's limits.
  void HandleGetMinMaxInfo(MINMAXINFO& info) const;
  /// The least and most a bar docked on `edge` of `desk` may be sized to across
  /// it, in design units.
  std::pair<int, int> DockedThicknessLimits(TAppBarPlacement edge, const TAppBarDesk& desk) const;
  /// OnDblClick, or back to the last placement.
  bool HandleDoubleClick();
  /// WM_NCHITTEST: the strip of a hidden bar slides it out, an empty spot drags like the caption, and a
  /// docked bar sizes on its inner border only.
  void HandleNcHitTest(forms::TMessage& message);
  /// WM_SIZING: a docked bar's inner border moves in Sizing steps within its limits.
  void HandleSizing(WPARAM sizingEdge, RECT& rect);
  /// Where a size or move loop started: the window's rectangle and the cursor;
  /// and the docked thickness, in design units, that sizing last gave the bar.
  struct TLoopStart {
    RECT window{};                      ///< the window's rectangle
    POINT cursor{};                     ///< the cursor, in screen coordinates
    std::optional<int> sizedThickness;  ///< the docked thickness sizing last gave
  };
  /// WM_MOVING: tracks the placement under the cursor; fires OnDockMove when it changes.
  void HandleMoving(RECT& rect);
  /// WM_EXITSIZEMOVE: applies the tracked placement, saves with saveOnMoveResize, fires OnExitSizeMove.
  void HandleExitSizeMove();
  /// WM_APPBARNOTIFY: another bar moved, a full-screen program opened or closed, windows are arranged.
  void HandleShellNotification(WPARAM code, LPARAM lParam);
  /// The displays or a work area changed: the placement is applied again, on
  /// the primary monitor when the bar's own is gone.
  void HandleDisplayChange(bool displaysChanged);
  /// The shell started again and forgot every bar: register and place anew.
  void HandleTaskbarCreated();
  /// The window comes to another DPI: the form takes the rectangle
  /// SuggestDpiRect leaves, then AfterDpiChanged follows it.
  bool HandleDpiChanged(forms::TMessage& message);
  /// Before the form takes the suggested rectangle (DpiChange.cpp), a docked
  /// bar puts its strip at the new DPI there, and a bar being placed the
  /// rectangle it is being put at; a floating bar keeps the suggestion, at its
  /// floating size while dragged.
  void SuggestDpiRect(UINT dpi, RECT& suggested);
  /// After the form took it: a floating bar floats there, a docked one has
  /// the shell reserve its strip at the new thickness.
  void AfterDpiChanged();
  /// The floating size, in the pixels of `desk` or of a DPI.
  ///@{
  SIZE FloatSizeOn(const TAppBarDesk& desk) const { return FloatSizeAt(desk.Dpi); }
  SIZE FloatSizeAt(UINT dpi) const;
  ///@}
  /// The floating rectangle at that size, its caption under the cursor.
  RECT FloatRectUnder(POINT cursor, const TAppBarDesk& desk) const;
  /// The floating rectangle a drag off a docked edge takes, its caption under the cursor.
  RECT FloatRectLeavingEdge(POINT cursor) const;
  /// How much of a floating form, in design units, stays on some monitor when
  /// a drag takes it to the screen's border.
  static constexpr int kReachable = 32;
  /// Moves a floating rectangle that shows too little of itself on every
  /// monitor towards the cursor's, keeping the cursor on it.
  static void KeepInReach(POINT cursor, RECT& rect);

  /// The conversation with the shell's appbar service.
  ///@{
  TAppBarShellChannel& Shell() noexcept { return FShell; }
  const TAppBarShellChannel& Shell() const noexcept { return FShell; }
  ///@}

  // ---- placement engine
  /// The desk the bar is on: during a drag the monitor under the cursor, else
  /// the bar's monitor (the primary when that is gone), else its window's.
  TAppBarDesk Desk() const;
  /// The docked rectangle of an edge: the bounds, as the shell allows them
  /// when the bar does not auto-hide, kept on the bar's monitor and cut to
  /// the docked thickness within its limits. False when the shell leaves no
  /// room there for the bar: less than its thickness across the edge, or too
  /// little along it to be reached. bpFloat leaves rect alone.
  bool CalcDockRect(TAppBarPlacement placement, RECT& rect);
  /// The bounds of an edge as the shell allows them, on the bar's monitor:
  /// the room a bar docked there has, before its thickness cuts it.
  RECT DockRoom(TAppBarPlacement placement, const TAppBarDesk& desk);
  /// How far beyond the screen's `edge` the body of a bar hidden there reaches.
  int HiddenReach(const TAppBarDesk& desk, TAppBarPlacement edge) const;
  /// Docks the form on the edge in force, claiming auto-hide where the edge
  /// allows it; false, with nothing moved or reserved, when the edge has no room.
  bool ApplyDockedPlacement();
  /// The floating rectangle as the monitor it lies on draws it: its size
  /// scaled from the DPI it was taken at. With `intoWorkArea`, one that does
  /// not lie wholly in some monitor's work area is moved into that of the
  /// monitor it lies on (or the nearest), as Windows keeps windows reachable.
  void FitFloatRect(bool intoWorkArea);
  /// Takes the form window's rectangle as the floating one.
  void TakeFloatRect();
  /// `rect` within the floating limits on `desk`, at the size the window
  /// manager will let the form have.
  RECT BoundFloatRect(const TAppBarDesk& desk, const RECT& rect) const;
  /// Brings a floating form within its floating limits (TAppBarFloatRestrictions).
  void ApplyFloatRestrictions();
  /// The bounds a bar docks within: the screen, or the work area for an
  /// auto-hide bar that keeps off the taskbar.
  RECT GetDockBounds(const TAppBarDesk& desk) const;
  /// Moves the form's window without activating it, re-framing it for styles
  /// that may just have changed; a slide's later frames skip the re-framing.
  void SetBarRect(const RECT& rect, bool reframe = true);

  /// Marks the form window's position changes within its life as the bar's
  /// own, which the keep-position latch set on losing the focus lets through.
  class TOwnMove {
   public:
    /// Counts one more own move of `bar`'s form until destroyed.
    explicit TOwnMove(TAppBar& bar) noexcept : FBar(bar) { ++FBar.FOwnMoves; }
    ~TOwnMove() { --FBar.FOwnMoves; }
    TOwnMove(const TOwnMove&) = delete;
    TOwnMove& operator=(const TOwnMove&) = delete;

   private:
    TAppBar& FBar;
  };

  // ---- auto-hide and sliding
  /// The user's AutoHide, unless the edge in force cannot hide a bar just now.
  bool HidesNow() const noexcept { return FAutoHide && !FAutoHideRefused; }
  /// Whether the bar hides now: docked, AutoHide on, and its edge able to hide it.
  bool IsAutoHideActive() const;
  /// Moves rect, keeping its size, to the shown or hidden position of an
  /// active auto-hide bar; false, with rect unchanged, otherwise.
  bool CalcAutoHideRect(bool shown, RECT& rect) const;
  /// Slides an auto-hide bar out or in, letting OnUnhiding / OnHiding veto a change.
  void ShowBarUnlessVetoed(bool show);
  /// Puts a bar hidden beside the taskbar or other bars under them in the
  /// z-order, and above them again once it is out.
  void ArrangeHiddenBody();
  /// Moves the form to rect, animated over Sliding.SlideTime when sliding is
  /// enabled and windows are dragged with their contents.
  void SlideTo(const RECT& rect);
  /// The cursor position of the last message, x in the low and y in the high
  /// 16 bits, each signed.
  DWORD GetMessagePoint() const;
  /// Restarts the auto-hide timer while AutoHide is on, stops it otherwise; EOutOfResources when no timer is left.
  void UpdateAutoHideTimer();
  /// Claims the auto-hide slot of the edge again where the shell refused it
  /// (another bar held it, or the shell could not answer in time) and, once
  /// granted, hides the bar: the auto-hide timer asks every tick.
  void RetryAutoHideSlot();

  // ---- decoration
  /// Caption and tool-window styles for a placement; during a drag only when
  /// windows are dragged with their contents.
  void ApplyPlacementStyles(bool duringDrag, TAppBarPlacement placement);
  /// Leaves the shell and gives the form back its frame, topmost state and
  /// floating position, as the bar found them: the bar is deleted while its
  /// form lives on.
  void GiveBackTheDesk();
  /// Shows the application's taskbar button for TaskIcon and the placement in force.
  void UpdateTaskIcon();
  /// Whether windows are dragged with their contents; taken as on where the
  /// window manager cannot tell.
  static bool DragsFullWindows();

  /// The form is being designed.
  bool Designing() const noexcept { return ComponentState().Contains(forms::TComponentStateFlag::csDesigning); }
  /// Loading or reading stored properties.
  bool Streaming() const noexcept {
    return ComponentState().Contains(forms::TComponentStateFlag::csLoading) ||
           ComponentState().Contains(forms::TComponentStateFlag::csReading);
  }

  /// The auto-hide timer on the utility window, and how often it asks for the cursor.
  ///@{
  static constexpr UINT_PTR kAutoHideTimerId = 1;
  static constexpr UINT kAutoHideTimerPeriod = 1000;  ///< milliseconds
                                                      ///@}

  // ---- fields, in declaration order
 public:
  /// Placements the user may reach by dragging; code may place the bar anywhere.
  TAppBarEdges AllowedEdges = EdgesOf(kDefaults.allowed);

 protected:
  bool FAutoHide = kDefaults.autoHide;       ///< AutoHide
  std::unique_ptr<TAppBarDocking> FDocking;  ///< Docking

 public:
  /// With AutoHide, the bar docks within the work area instead of the screen.
  /// A plain field: it acts at the next placement; RefreshPlacement() applies
  /// it at once.
  bool DontSlideOnTaskBarWhenAutoHide = kDefaults.hideWithinWorkArea;

 protected:
  std::unique_ptr<TAppBarFloatRestrictions> FFloatRestrictions;  ///< FloatRestrictions

 public:
  /// The placement in force before the last change; a double click returns to it.
  TAppBarPlacement LastDockingPlace = TAppBarPlacement::bpTop;

 protected:
  TAppBarPlacement FPlacement = PlacementOf(kDefaults.placement);           ///< the placement in force
  std::unique_ptr<TAppBarRegistrySaver> FRegistrySaver;                     ///< RegistrySaver
  std::unique_ptr<TAppBarSizing> FSizing;                                   ///< Sizing
  std::unique_ptr<TAppBarSliding> FSliding;                                 ///< Sliding
  TAppBarShowBehavior FTaskIcon = ShowBehaviorOf(kDefaults.taskbarButton);  ///< TaskIcon
  TAppBarShowBehavior FTitleBar = ShowBehaviorOf(kDefaults.caption);        ///< TitleBar

 public:
  /// The form's window was activated.
  forms::TNotifyEvent OnActivate;
  /// The form's window was deactivated; an auto-hide bar has been asked to slide in first.
  forms::TNotifyEvent OnDeactivate;
  /// The left button was released on the caption, or on an empty spot that drags like it.
  forms::TNotifyEvent OnClick;
  /// A double click on the caption or an empty spot; set, it replaces the return to LastDockingPlace.
  forms::TNotifyEvent OnDblClick;
  /// A placement was applied (every SetPlacement, the same one again included); the placement is the one applied.
  TAppBarDockedEvent OnDocked;
  /// A placement other than the one in force is about to be applied; the handler may change it, or throw to refuse it.
  TAppBarDockingEvent OnDocking;
  /// A drag took the bar over to another placement, given, which is applied when the drag ends.
  TAppBarDockedEvent OnDockMove;
  /// A move or sizing loop ended, after its placement was applied (and saved, with saveOnMoveResize).
  forms::TNotifyEvent OnExitSizeMove;
  /// An auto-hide bar is about to slide in; setting AllowOperation false keeps it out.
  TAppBarHidingEvent OnHiding;
  /// An auto-hide bar is about to slide out; setting AllowOperation false keeps it in.
  TAppBarHidingEvent OnUnhiding;
  /// A full-screen program opened (Open true: the bar went to the bottom of the z-order) or closed (back on top).
  TAppBarFullScreenAppEvent OnFullScreenApp;
  /// Another bar of the shell moved or sized; this one has fitted itself around it where it needs to.
  forms::TNotifyEvent OnOtherAppBarPosChanged;
  /// The docked edge cannot hide the bar (another bar hides there, a monitor adjoins it): it docks as an ordinary one.
  forms::TNotifyEvent OnUnableToAutoHide;
  /// The shell begins (Beginning true) or ends arranging windows: tile, cascade.
  TAppBarWindowArrangeEvent OnWindowArrange;

 protected:
  bool FShown = false;                              ///< an auto-hide bar is slid out
  bool FTucked = false;                             ///< hidden under the bars beside it (ArrangeHiddenBody)
  bool FAutoHideRefused = false;                    ///< the edge in force cannot auto-hide; tried again at each placing
  bool FMoved = false;                              ///< the move loop under way has moved the form
  bool FKeepPosition = false;                       ///< the next position change is to be refused
  int FOwnMoves = 0;                                ///< TOwnMove scopes open: the bar moves its form itself
  TAppBarPlacement FDragPlacement = kNoPlacement;   ///< tracked by a move loop
  RECT FFloatRect{};                                ///< where the form floats
  UINT FFloatDpi = USER_DEFAULT_SCREEN_DPI;         ///< the DPI FFloatRect's pixels are at
  bool FFloatRectToFit = false;                     ///< taken from the form at start: fit it when first placed
  RECT FDragRect{};                                 ///< last rectangle proposed in a move loop
  std::optional<TLoopStart> FLoopStart;             ///< while a size or move loop is under way
  std::optional<std::pair<RECT, RECT>> FSlideEnds;  ///< from and to of the slide under way
  bool FFullScreenAppOpen = false;                  ///< a full-screen program keeps the bar at the bottom
  HMONITOR FMonitor = nullptr;                      ///< the bar's monitor; null until it has been placed
  HMONITOR FDragMonitor = nullptr;                  ///< the monitor under the cursor in a move loop
  HMONITOR FDockMonitor = nullptr;                  ///< where the bar was last docked: a double click docks there again
  const RECT* FApplyingRect = nullptr;              ///< where SetBarRect is putting the window, while it does
  std::optional<TOwnMove> FDpiMove;                 ///< the form taking the rectangle of a DPI change
  /// The conversation with the shell, silent while designing or streaming.
  TAppBarShellChannel FShell{[this] { return FormHandle(); }, [this] { return Designing() || Streaming(); }};
  /// The form's frame before the bar changed it: the caption, tool-window and
  /// taskbar-button bits the placements switch, and its always-on-top state.
  ///@{
  static constexpr DWORD kFrameStyles = WS_CAPTION | WS_SYSMENU;
  static constexpr DWORD kFrameExStyles = WS_EX_TOOLWINDOW | WS_EX_DLGMODALFRAME | WS_EX_APPWINDOW;
  /// What GiveBackTheDesk restores.
  struct TFormFrame {
    DWORD style = 0;       ///< the kFrameStyles bits
    DWORD exStyle = 0;     ///< the kFrameExStyles bits
    bool topMost = false;  ///< always on top
  };
  TFormFrame FFormFrame;
  ///@}
  /// The shell broadcasts this registered message when it starts again. The
  /// narrow call, which takes this literal whether or not UNICODE is defined.
  const UINT FTaskbarCreated = RegisterWindowMessageA("TaskbarCreated");
};

}  // namespace appbar
