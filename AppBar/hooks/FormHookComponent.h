/// @class appbar::TAppBarFormHookComponent
/// TAppBarFormHookComponent: a non-visual component that sees every message of
/// its owner form's window twice, before the form's own procedure (with the
/// power to swallow it) and after it, by joining the form window's hook chain.
/// It also owns a hidden utility window, gives access to the window's style
/// words and keeps the window's always-on-top state.
#pragma once

#include <memory>

#include "platform/forms/Component.h"
#include "platform/forms/Message.h"
#include "platform/forms/UtilityWindow.h"

namespace appbar {

namespace forms {
class TForm;
}  // namespace forms
class THookList;

class TAppBarFormHookComponent : public forms::TComponent {
 public:
  /// The owner must be a form; it is hooked at once (its window created if it
  /// has none yet).
  explicit TAppBarFormHookComponent(forms::TComponent* owner);
  /// Hooks a window that is no form's, through the system's subclass chain, so
  /// it and the program's own subclasses may leave in any order. The window
  /// stays the program's: it is only unhooked when the component goes.
  explicit TAppBarFormHookComponent(HWND window);
  ~TAppBarFormHookComponent() override;

  /// The class name layouts know the component by.
  std::string_view ClassName() const override { return "TAppBarFormHookComponent"; }

  /// The owner form; null on a window that is no form's.
  forms::TForm* Form() const noexcept { return FForm; }
  /// The window hooked.
  HWND FormHandle() const noexcept { return FFormHandle; }
  /// The hidden utility window, which timers go to.
  HWND UtilityWnd() const noexcept { return FUtilityWnd ? FUtilityWnd->Handle() : nullptr; }
  /// Whether the component is in the window's hook chain.
  bool Hooked() const noexcept { return FHooked; }
  /// Where this hook passes messages on, and the procedure it stands in the chain as.
  ///@{
  WNDPROC OldWndProc() const noexcept { return FOldWndProc; }
  WNDPROC WndProcInstance() const noexcept { return FWndProcInstance; }
  ///@}

  /// Has the window redraw its frame for styles just changed, moving nothing.
  void FrameChanged();
  /// The window's style words (GWL_STYLE, GWL_EXSTYLE), read and written as they are.
  ///@{
  DWORD GetStyle() const;
  void SetStyle(DWORD style);
  DWORD GetExStyle() const;
  void SetExStyle(DWORD exStyle);
  ///@}
  /// The window's always-on-top state (the value asked for, in design mode).
  bool GetTopMost() const;
  /// Puts the window in or out of the topmost band; every hook component on it adopts the value.
  void SetTopMost(bool value);

 protected:
  /// Sets Handled to keep the message from the form's own procedure; a handled
  /// message answers 0 unless the override sets a result.
  virtual void BeforeFormMessage(forms::TMessage& message, bool& handled);
  /// Sees a message after the form's own procedure answered it.
  virtual void AfterFormMessage(forms::TMessage& message);
  /// Hands a message on to the form's procedure from within BeforeFormMessage,
  /// for a handler that acts both before and after it (and then keeps it from
  /// the form). False when this component did not survive the call.
  bool PassToForm(forms::TMessage& message);
  /// The form's window was recreated and the hook moved to the new one.
  virtual void FormHandleRecreated();
  /// An exception a handler let out of a message of the hooked window; the
  /// application's handler hears of it.
  virtual void HandleHookException();
  /// Messages of the hidden utility window (timers go there).
  virtual void UtilityWndProc(forms::TMessage& message);
  /// The window to hook: the form's MDI client window when it has one, else the
  /// form's own window.
  virtual HWND GetFormHandle();

  /// The always-on-top value last asked for (the state itself in design mode).
  bool FTopMost = false;

 private:
  friend class THookList;
  /// WM_TOPMOSTCHANGED: another component on the window, or this one, changed
  /// the always-on-top state.
  void AdoptTopMost(bool value);
  /// Takes the form out of the topmost band where the window manager kept it
  /// there for its owner's sake, as Wine does.
  void LeaveBandAboveOwner();

  void FormWndProc(forms::TMessage& message);
  /// The procedure the hook passes messages on to.
  LRESULT CallPrevious(const forms::TMessage& message);
  /// Where a call may free the component: what to count removals by, taken
  /// before the call, and whether the component is still hooked after it,
  /// asked without touching it.
  struct TLifeCheck {
    const TAppBarFormHookComponent* hook;
    bool subclassed;
    unsigned long long removals;
    bool Survived() const;
  };
  TLifeCheck LifeCheck() const;
  /// Counts every component of a plain window that went, ever.
  static inline unsigned long long FSubclassRemovals = 0;
  static LRESULT CALLBACK SubclassProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                       DWORD_PTR self);

  bool FHooked = false;
  bool FSubclassed = false;  ///< a window that is no form's, through the system's subclass chain
  forms::TForm* FForm = nullptr;
  std::unique_ptr<forms::TUtilityWindow> FUtilityWnd;
  HWND FFormHandle = nullptr;
  WNDPROC FOldWndProc = nullptr;
  WNDPROC FWndProcInstance = nullptr;
};

}  // namespace appbar
