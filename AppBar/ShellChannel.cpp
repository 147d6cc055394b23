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

TAppBarPlacement TAppBar::GetAutoHideEdge() {
  for (const TAppBarPlacement edge : {bpLeft, bpTop, bpRight, bpBottom}) {
    if (reinterpret_cast<HWND>(AppBarMessage2(ABM_GETAUTOHIDEBAR, edge)) == FormHandle()) return edge;
  }
  return kNoPlacement;
}
