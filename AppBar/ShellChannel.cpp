#include "AppBar/ShellChannel.h"

namespace appbar {

using namespace forms;

UINT_PTR TAppBarShellChannel::AppBarMessage(DWORD msg, TAppBarPlacement edge, LPARAM lParam, RECT* rect) const {
  if (FQuiet()) return 1;
  APPBARDATA data{};
  // The size the platform's shell expects: 36 bytes on 32-bit Windows, more
  // where handles are wider.
  data.cbSize = sizeof(APPBARDATA);
  data.hWnd = FWindow();
  data.uCallbackMessage = WM_APPBARNOTIFY;
  data.uEdge = static_cast<UINT>(edge);
  if (rect != nullptr) data.rc = *rect;
  data.lParam = lParam;
  const UINT_PTR result = SHAppBarMessage(msg, &data);
  if (rect != nullptr) *rect = data.rc;
  return result;
}

void TAppBarShellChannel::RegisterAppBar() {
  AppBarMessage(ABM_NEW);
  FRegistered = true;
}

void TAppBarShellChannel::UnregisterAppBar() {
  if (!FRegistered) return;
  AppBarMessage(ABM_REMOVE);
  FRegistered = false;
}

bool TAppBarShellChannel::RegisterAgain() {
  if (!FRegistered) return false;
  FAutoHideMonitor = nullptr;
  RegisterAppBar();
  return true;
}

void TAppBarShellChannel::ReleaseStrip() const {
  // An empty rectangle is one the shell's fitting leaves empty, and granted, it
  // reserves nothing. The edge must be a real one all the same: shells ignore an
  // ABM_SETPOS for an edge outside ABE_LEFT..ABE_BOTTOM and keep the old strip.
  // Which edge does not matter, as nothing lies on it.
  RECT none{};
  SetPos(TAppBarPlacement::bpLeft, none);
}

TAppBarPlacement TAppBarShellChannel::GetAutoHideEdge(const TAppBarDesk& current) const {
  // Asked on the monitor of the last claim: the bar may have moved since.
  const TAppBarDesk desk = FAutoHideMonitor != nullptr ? TAppBarDesk::Of(FAutoHideMonitor) : current;
  if (!desk.Exists()) return kNoPlacement;  // the monitor went, and its slots with it
  for (const TAppBarPlacement edge :
       {TAppBarPlacement::bpLeft, TAppBarPlacement::bpTop, TAppBarPlacement::bpRight, TAppBarPlacement::bpBottom}) {
    const UINT_PTR holder = AutoHideSlotMessage(desk, ABM_GETAUTOHIDEBAR, ABM_GETAUTOHIDEBAREX, edge, 0);
    if (reinterpret_cast<HWND>(holder) == FWindow()) return edge;
  }
  return kNoPlacement;
}

bool TAppBarShellChannel::SetAutoHideSlot(const TAppBarDesk& desk, TAppBarPlacement edge, bool claim) {
  const UINT_PTR result = AutoHideSlotMessage(desk, ABM_SETAUTOHIDEBAR, ABM_SETAUTOHIDEBAREX, edge, claim ? 1 : 0);
  if (claim && result != 0) FAutoHideMonitor = desk.Monitor;
  return result != 0;
}

void TAppBarShellChannel::ReleaseAutoHideSlot(const TAppBarDesk& current) {
  const TAppBarPlacement held = GetAutoHideEdge(current);
  if (held == kNoPlacement) return;
  const TAppBarDesk heldOn = TAppBarDesk::Of(FAutoHideMonitor);
  SetAutoHideSlot(heldOn.Exists() ? heldOn : current, held, false);
}

UINT_PTR TAppBarShellChannel::AutoHideSlotMessage(const TAppBarDesk& desk, DWORD plain, DWORD perMonitor,
                                                  TAppBarPlacement edge, LPARAM lParam) const {
  // The plain message acts on the primary monitor, and shells that predate the
  // per-monitor one know only it; other monitors need the EX form, which names
  // the monitor by its rectangle.
  if (desk.Primary) return AppBarMessage(plain, edge, lParam);
  RECT screen = desk.Screen;
  return AppBarMessage(perMonitor, edge, lParam, &screen);
}

}  // namespace appbar
