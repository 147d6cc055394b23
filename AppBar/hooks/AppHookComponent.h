/// @class appbar::TAppBarAppHookComponent
/// TAppBarAppHookComponent: a form hook component that also sees the messages of
/// the application's hidden main window, before and after its own procedure.
///
/// Several such components may hook the application window and leave in any
/// order: they form one chain, like the form hooks do, so removing any of them
/// keeps the others working and the last one out puts the window's own
/// procedure back.
#pragma once

#include "AppBar/hooks/FormHookComponent.h"

namespace appbar {

class TAppBarAppHookComponent : public TAppBarFormHookComponent {
 public:
  /// The owner must be a form; the form and the application window are hooked at once.
  explicit TAppBarAppHookComponent(forms::TComponent* owner);
  /// A window that is no form's: no application window to hook either.
  explicit TAppBarAppHookComponent(HWND window) : TAppBarFormHookComponent(window) {}
  ~TAppBarAppHookComponent() override;

  /// The class name layouts know the component by.
  std::string_view ClassName() const override { return "TAppBarAppHookComponent"; }

  /// Whether the component is in the application window's hook chain.
  bool AppHooked() const noexcept { return FAppHooked; }

 protected:
  /// Sets Handled to keep the message from the application window's own
  /// procedure; a handled message answers 1 unless the override sets a result.
  virtual void BeforeAppMessage(forms::TMessage& message, bool& handled);
  /// Sees a message after the application window's own procedure answered it.
  virtual void AfterAppMessage(forms::TMessage& message);

 private:
  friend class AppChainLinker;

  void HookApp();
  void UnhookApp();
  void AppWndProc(forms::TMessage& message);

  bool FAppHooked = false;
  HWND FAppWnd = nullptr;  ///< the window hooked, which the chain passes messages on for
  WNDPROC FOldAppWndProc = nullptr;
  WNDPROC FAppWndProcInstance = nullptr;
};

}  // namespace appbar
