#include "AppBar/hooks/FormHookComponent.h"

#include <algorithm>
#include <vector>

#include "AppBar/hooks/HookList.h"
#include "AppBar/hooks/HookMessages.h"
#include "platform/Win32Sources.h"
#include "platform/forms/Application.h"
#include "platform/forms/Exceptions.h"
#include "platform/forms/Form.h"

namespace appbar {

using namespace forms;

namespace {
// The components hooking windows that are no form's, while they live.
std::vector<const TAppBarFormHookComponent*>& PlainHooks() {
  static std::vector<const TAppBarFormHookComponent*> hooks;
  return hooks;
}
bool IsPlainHook(const TAppBarFormHookComponent* hook) {
  return std::find(PlainHooks().begin(), PlainHooks().end(), hook) != PlainHooks().end();
}

void DropEmptyHookList() {
  if (HookList && HookList->Count() == 0) {
    delete HookList;
    HookList = nullptr;
  }
}
}  // namespace

TAppBarFormHookComponent::TAppBarFormHookComponent(TComponent* owner) : TComponent(owner) {
  FForm = dynamic_cast<TForm*>(owner);
  // Every window operation acts on the form, so a component without one could
  // only fail later and further from the cause.
  if (!FForm) throw EComponentError("%s must be placed on a form", {ClassName()});
  if (!HookList) HookList = new THookList();
  try {
    HookList->AddHook(this);
    FUtilityWnd = std::make_unique<TUtilityWindow>([this](TMessage& m) { UtilityWndProc(m); });
  } catch (...) {
    // The list must not keep a component that never came to be.
    HookList->RemoveHook(this);
    DropEmptyHookList();
    throw;
  }
}

TAppBarFormHookComponent::TAppBarFormHookComponent(HWND window) : TComponent(nullptr) {
  if (!IsWindow(window)) throw EComponentError("%s needs a window to hook", {ClassName()});
  FUtilityWnd = std::make_unique<TUtilityWindow>([this](TMessage& m) { UtilityWndProc(m); });
  if (!SetWindowSubclass(window, &SubclassProc, reinterpret_cast<UINT_PTR>(this), reinterpret_cast<DWORD_PTR>(this)))
    throw EComponentError("%s could not hook the window", {ClassName()});
  FFormHandle = window;
  FSubclassed = true;
  FHooked = true;
  PlainHooks().push_back(this);
}

TAppBarFormHookComponent::~TAppBarFormHookComponent() {
  FUtilityWnd.reset();
  if (FSubclassed) {
    ++FSubclassRemovals;
    std::erase(PlainHooks(), this);
    if (FHooked) RemoveWindowSubclass(FFormHandle, &SubclassProc, reinterpret_cast<UINT_PTR>(this));
    return;
  }
  if (HookList) HookList->RemoveHook(this);
  DropEmptyHookList();
}

LRESULT CALLBACK TAppBarFormHookComponent::SubclassProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam,
                                                        UINT_PTR id, DWORD_PTR self) {
  auto* hook = reinterpret_cast<TAppBarFormHookComponent*>(self);
  TMessage message{msg, wParam, lParam, 0};
  hook->FormWndProc(message);
  // Past its last message the window keeps no subclass; the component lives
  // on, unhooked, until the program deletes it.
  if (msg == WM_NCDESTROY && IsPlainHook(hook)) {
    RemoveWindowSubclass(window, &SubclassProc, id);
    hook->FHooked = false;
  }
  return message.Result;
}

LRESULT TAppBarFormHookComponent::CallPrevious(const TMessage& message) {
  if (FSubclassed) return DefSubclassProc(FFormHandle, message.Msg, message.WParam, message.LParam);
  return CallWindowProcW(FOldWndProc, FFormHandle, message.Msg, message.WParam, message.LParam);
}

TAppBarFormHookComponent::TLifeCheck TAppBarFormHookComponent::LifeCheck() const {
  return TLifeCheck{this, FSubclassed, FSubclassed ? FSubclassRemovals : THookList::Removals()};
}

bool TAppBarFormHookComponent::TLifeCheck::Survived() const {
  // Only when some hook left meanwhile is it worth looking.
  if (subclassed) return FSubclassRemovals == removals || IsPlainHook(hook);
  return THookList::Removals() == removals || (HookList && HookList->IndexOf(hook) >= 0);
}

void TAppBarFormHookComponent::HandleHookException() {
  if (Application) Application->HandleException(this);
}

void TAppBarFormHookComponent::BeforeFormMessage(TMessage&, bool&) {}

void TAppBarFormHookComponent::AfterFormMessage(TMessage&) {}

void TAppBarFormHookComponent::FormHandleRecreated() {}

void TAppBarFormHookComponent::UtilityWndProc(TMessage& message) {
  if (message.Msg == WM_QUERYENDSESSION)
    message.Result = 1;
  else
    message.Result = DefWindowProcW(UtilityWnd(), message.Msg, message.WParam, message.LParam);
}

HWND TAppBarFormHookComponent::GetFormHandle() {
  if (FForm == nullptr) return FFormHandle;
  HWND client = FForm->ClientHandle();
  if (client != nullptr && client != reinterpret_cast<HWND>(-1)) return client;
  return FForm->Handle();
}

void TAppBarFormHookComponent::FormWndProc(TMessage& message) {
  bool handled = false;
  try {
    if (message.Msg == WM_DESTROY && !FSubclassed && !ComponentState().Contains(TComponentStateFlag::csDestroying) &&
        HookList && HookList->GetOriginalWndProc(FFormHandle) == FOldWndProc) {
      // Only the first component of the chain asks for the rehook, so one
      // destroyed window gets one request.
      PostMessage(HookList->ListWnd(), WM_REHOOK, 0, reinterpret_cast<LPARAM>(FFormHandle));
    }
    if (message.Msg == WM_TOPMOSTCHANGED) AdoptTopMost(LOBYTE(message.WParam) != 0);
    const TLifeCheck life = LifeCheck();
    BeforeFormMessage(message, handled);
    if (!handled) message.Result = CallPrevious(message);
    // The previous procedure may have destroyed this component.
    if (life.Survived()) AfterFormMessage(message);
  } catch (...) {
    HandleHookException();
  }
}

bool TAppBarFormHookComponent::PassToForm(TMessage& message) {
  const TLifeCheck life = LifeCheck();
  message.Result = CallPrevious(message);
  return life.Survived();
}

void TAppBarFormHookComponent::FrameChanged() {
  SetWindowPos(FFormHandle, nullptr, 0, 0, 0, 0,
               SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

DWORD TAppBarFormHookComponent::GetStyle() const {
  return static_cast<DWORD>(GetWindowLongPtr(FFormHandle, GWL_STYLE));
}

void TAppBarFormHookComponent::SetStyle(DWORD style) {
  SetWindowLongPtr(FFormHandle, GWL_STYLE, static_cast<LONG_PTR>(style));
}

DWORD TAppBarFormHookComponent::GetExStyle() const {
  return static_cast<DWORD>(GetWindowLongPtr(FFormHandle, GWL_EXSTYLE));
}

void TAppBarFormHookComponent::SetExStyle(DWORD exStyle) {
  SetWindowLongPtr(FFormHandle, GWL_EXSTYLE, static_cast<LONG_PTR>(exStyle));
}

bool TAppBarFormHookComponent::GetTopMost() const {
  if (ComponentState().Contains(TComponentStateFlag::csDesigning)) return FTopMost;
  return (GetExStyle() & WS_EX_TOPMOST) != 0;
}

void TAppBarFormHookComponent::SetTopMost(bool value) {
  const bool designing = ComponentState().Contains(TComponentStateFlag::csDesigning);
  if (!designing) FTopMost = value;
  if (value == GetTopMost()) return;
  FTopMost = value;
  if (!designing) {
    SetWindowPos(FFormHandle, value ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    if (!value && GetTopMost()) LeaveBandAboveOwner();
  }
  // Every other hook component on the window adopts the value.
  SendMessage(FFormHandle, WM_TOPMOSTCHANGED, value ? 1 : 0, 0);
}

void TAppBarFormHookComponent::LeaveBandAboveOwner() {
  // Wine keeps an owned window right above its owner: with the owner right
  // below the topmost band, the window asked out of the band is put back in
  // it. An owner that shows nothing (the application's window, hidden or of
  // no size) goes to the bottom, out of the band itself, and the window is
  // asked once more; one that shows keeps its place.
  HWND owner = GetWindow(FFormHandle, GW_OWNER);
  RECT ownerRect{};
  if (owner == nullptr || (IsWindowVisible(owner) && GetWindowRect(owner, &ownerRect) && !IsRectEmpty(&ownerRect)))
    return;
  SetWindowPos(owner, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
  SetWindowPos(FFormHandle, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
}

void TAppBarFormHookComponent::AdoptTopMost(bool value) {
  if (ComponentState().Contains(TComponentStateFlag::csDesigning)) {
    // The value lives in each component: adopting it passes it on once more,
    // and the exchange ends at the first component that has it already.
    SetTopMost(value);
    return;
  }
  // At run time the sender has asked the window manager already. Asking again
  // because the window did not follow (Wine keeps an owned window topmost)
  // would send this message again, without end.
  FTopMost = value;
}

}  // namespace appbar
