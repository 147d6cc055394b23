// The system's cursors. Nothing is drawn, so a cursor is only a handle that
// window classes and programs can hold; each system cursor has its own.
#include "platform/Win32.h"

namespace {
constexpr ULONG_PTR kFirstSystemCursor = 32512;      // IDC_ARROW
constexpr ULONG_PTR kLastSystemCursor = 32651;       // IDC_HELP
constexpr ULONG_PTR kCursorHandleBase = 0x60000000;  // apart from window, menu and drawing-object handles
}  // namespace

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) {
  const auto id = reinterpret_cast<ULONG_PTR>(name);
  // Programs have no cursor resources here: only the system's are found.
  if (instance || id < kFirstSystemCursor || id > kLastSystemCursor) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return reinterpret_cast<HCURSOR>(kCursorHandleBase + id);
}
