// THookList: the process-wide registry of form hook components. It links the
// hooks that sit on one window into a chain in list order, so any of them can
// leave at any time without cutting the others off, and moves them to the
// form's new window when the old one is destroyed and recreated.
//
// Chain invariant for a window W with hooked components H1..Hn in list order:
// H1 passes messages to W's own procedure, Hk to H(k-1)'s procedure instance,
// and W's procedure is Hn's instance (W's own again when none is left).
#pragma once

#include <memory>

#include "platform/forms/List.h"
#include "platform/forms/Message.h"
#include "platform/forms/Object.h"
#include "platform/forms/UtilityWindow.h"

namespace appbar {

class TAppBarFormHookComponent;

class THookList : public forms::TObject, public forms::TList<TAppBarFormHookComponent> {
 public:
  THookList();
  ~THookList() override;

  std::string_view ClassName() const override { return "THookList"; }

  HWND ListWnd() const noexcept { return FListWnd->Handle(); }

  // W's procedure before any hook of the list: the first hooked component's
  // previous procedure, or W's current one when none sits on W.
  WNDPROC GetOriginalWndProc(HWND wnd) const;
  // Relinks every component on W in list order and gives W the last one's
  // instance, or `base` when none is left.
  void RebuildChain(HWND wnd, WNDPROC base);
  void InstallHook(TAppBarFormHookComponent* component);
  void ReleaseHook(TAppBarFormHookComponent* component);
  void AddHook(TAppBarFormHookComponent* component);
  void RemoveHook(TAppBarFormHookComponent* component);

  // Counts every removal from any hook list, ever: a hook that sees the same
  // count before and after passing a message on knows it is still listed,
  // without searching the list on every message.
  static unsigned long long Removals() noexcept { return FRemovals; }

 private:
  void ListWndProc(forms::TMessage& message);
  void Rehook(HWND destroyed);

  std::unique_ptr<forms::TUtilityWindow> FListWnd;
  static inline unsigned long long FRemovals = 0;
};

// The one hook list; null while no form hook component exists.
extern THookList* HookList;

}  // namespace appbar
