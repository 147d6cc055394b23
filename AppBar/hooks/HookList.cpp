#include "AppBar/hooks/HookList.h"

#include "AppBar/hooks/FormHookComponent.h"
#include "AppBar/hooks/HookMessages.h"
#include "platform/forms/Application.h"

namespace appbar {

using namespace forms;

THookList* HookList = nullptr;

namespace {
WNDPROC CurrentWndProc(HWND wnd) { return reinterpret_cast<WNDPROC>(GetWindowLongPtrW(wnd, GWLP_WNDPROC)); }

void SetWndProc(HWND wnd, WNDPROC proc) { SetWindowLongPtrW(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc)); }

// A component whose hook never completed has no window to touch.
bool HasWindow(const TAppBarFormHookComponent* c) {
  return c->FormHandle() != nullptr && c->FormHandle() != reinterpret_cast<HWND>(-1);
}
}  // namespace

THookList::THookList() : FListWnd(std::make_unique<TUtilityWindow>([this](TMessage& m) { ListWndProc(m); })) {}

THookList::~THookList() = default;

WNDPROC THookList::GetOriginalWndProc(HWND wnd) const {
  for (TAppBarFormHookComponent* c : *this)
    if (c->FHooked && c->FFormHandle == wnd && c->FOldWndProc) return c->FOldWndProc;
  return CurrentWndProc(wnd);
}

void THookList::RebuildChain(HWND wnd, WNDPROC base) {
  TAppBarFormHookComponent* last = nullptr;
  for (TAppBarFormHookComponent* c : *this) {
    if (c->FFormHandle != wnd) continue;
    c->FOldWndProc = last ? last->FWndProcInstance : base;
    last = c;
  }
  // Written even when the window has it already: a procedure someone else put
  // on top of the chain is replaced by the chain's head.
  SetWndProc(wnd, last ? last->FWndProcInstance : base);
}

void THookList::InstallHook(TAppBarFormHookComponent* c) {
  if (!c->FWndProcInstance) c->FWndProcInstance = MakeObjectInstance([c](TMessage& m) { c->FormWndProc(m); });
  c->FFormHandle = c->GetFormHandle();
  WNDPROC base = GetOriginalWndProc(c->FFormHandle);
  c->FHooked = true;
  RebuildChain(c->FFormHandle, base);
}

void THookList::ReleaseHook(TAppBarFormHookComponent* c) {
  if (c->FWndProcInstance) FreeObjectInstance(c->FWndProcInstance);
  c->FWndProcInstance = nullptr;
  c->FOldWndProc = nullptr;
  c->FHooked = false;
}

void THookList::AddHook(TAppBarFormHookComponent* c) {
  Add(c);
  InstallHook(c);
}

void THookList::RemoveHook(TAppBarFormHookComponent* c) {
  ++FRemovals;
  if (!HasWindow(c)) {
    Remove(c);
    ReleaseHook(c);
    return;
  }
  // Taken while the component still counts, so it is right even when the
  // component is the first of its chain.
  WNDPROC base = GetOriginalWndProc(c->FFormHandle);
  Remove(c);
  c->FHooked = false;
  RebuildChain(c->FFormHandle, base);
  ReleaseHook(c);
}

void THookList::ListWndProc(TMessage& message) {
  try {
    if (message.Msg == WM_REHOOK)
      Rehook(reinterpret_cast<HWND>(message.LParam));
    else
      message.Result = DefWindowProcW(ListWnd(), message.Msg, message.WParam, message.LParam);
  } catch (...) {
    if (Application) Application->HandleException(this);
  }
}

void THookList::Rehook(HWND destroyed) {
  if (Count() == 0) return;
  for (int i = Count() - 1; i >= 0; --i)
    if (Items(i)->FFormHandle == destroyed) ReleaseHook(Items(i));
  // Each component is told right after its own reinstallation, so the ones
  // after it are not hooked again yet when it hears of the new window.
  const int count = Count();
  for (int i = 0; i < count && i < Count(); ++i) {
    TAppBarFormHookComponent* c = Items(i);
    if (c->FFormHandle != destroyed) continue;
    InstallHook(c);
    c->FormHandleRecreated();
  }
}

}  // namespace appbar
