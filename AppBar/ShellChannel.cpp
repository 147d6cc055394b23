// Every exchange with the shell's appbar service goes through AppBarMessage.
#include "AppBar/AppBar.h"

UINT_PTR TAppBar::AppBarMessage(DWORD msg, BYTE edge, LPARAM lParam, RECT* rect) {
  // A form being designed or read is no bar yet; callers take 1 for "done".
  if (Designing() || Streaming()) return 1;
  APPBARDATA data{};
  // The size the platform's shell expects: 36 bytes on 32-bit Windows, more
  // where handles are wider.
  data.cbSize = sizeof(APPBARDATA);
  data.hWnd = FormHandle();
  data.uCallbackMessage = WM_APPBARNOTIFY;
  data.uEdge = edge;
  if (rect != nullptr) data.rc = *rect;
  data.lParam = lParam;
  const UINT_PTR result = SHAppBarMessage(msg, &data);
  if (rect != nullptr) *rect = data.rc;
  return result;
}

UINT_PTR TAppBar::AppBarMessage1(DWORD msg) { return AppBarMessage(msg, bpFloat, 0, nullptr); }

UINT_PTR TAppBar::AppBarMessage2(DWORD msg, BYTE edge) { return AppBarMessage(msg, edge, 0, nullptr); }

UINT_PTR TAppBar::AppBarMessage3(DWORD msg, BYTE edge, LPARAM lParam) {
  return AppBarMessage(msg, edge, lParam, nullptr);
}

UINT_PTR TAppBar::AppBarMessage4(DWORD msg, BYTE edge, RECT& rect, LPARAM lParam) {
  return AppBarMessage(msg, edge, lParam, &rect);
}

void TAppBar::RegisterAppBar() {
  AppBarMessage1(ABM_NEW);
  FRegistered = true;
}

void TAppBar::UnregisterAppBar() {
  if (!FRegistered) return;
  AppBarMessage1(ABM_REMOVE);
  FRegistered = false;
}

void TAppBar::ReleaseStrip() {
  // An empty rectangle is one the shell's fitting leaves empty, and granted, it
  // reserves nothing. The edge must be a real one all the same: shells ignore an
  // ABM_SETPOS for an edge outside ABE_LEFT..ABE_BOTTOM and keep the old strip.
  // Which edge does not matter, as nothing lies on it.
  RECT none{};
  AppBarMessage4(ABM_SETPOS, ABE_LEFT, none, 0);
}

TAppBarPlacement TAppBar::GetAutoHideEdge() {
  // Asked on the monitor of the last claim: the bar may have moved since.
  TAppBarDesk desk = FAutoHideMonitor != nullptr ? TAppBarDesk::Of(FAutoHideMonitor) : Desk();
  if (!desk.Exists()) return kNoPlacement;  // the monitor went, and its slots with it
  for (const TAppBarPlacement edge : {bpLeft, bpTop, bpRight, bpBottom}) {
    const UINT_PTR holder = AutoHideSlotMessage(desk, ABM_GETAUTOHIDEBAR, ABM_GETAUTOHIDEBAREX, edge, 0);
    if (reinterpret_cast<HWND>(holder) == FormHandle()) return edge;
  }
  return kNoPlacement;
}

UINT_PTR TAppBar::SetAutoHideSlot(const TAppBarDesk& desk, TAppBarPlacement edge, bool claim) {
  const UINT_PTR result = AutoHideSlotMessage(desk, ABM_SETAUTOHIDEBAR, ABM_SETAUTOHIDEBAREX, edge, claim ? 1 : 0);
  if (claim && result != 0) FAutoHideMonitor = desk.Monitor;
  return result;
}

UINT_PTR TAppBar::AutoHideSlotMessage(const TAppBarDesk& desk, DWORD plain, DWORD perMonitor, TAppBarPlacement edge,
                                      LPARAM lParam) {
  // The plain message acts on the primary monitor, and shells that predate the
  // per-monitor one know only it; other monitors need the EX form, which names
  // the monitor by its rectangle.
  if (desk.Primary) return AppBarMessage(plain, edge, lParam, nullptr);
  RECT screen = desk.Screen;
  return AppBarMessage(perMonitor, edge, lParam, &screen);
}
