// The system's icons. Nothing is drawn, so an icon is only a handle that
// window classes and programs can hold; each system icon has its own.
#include "platform/Win32.h"

namespace {
constexpr ULONG_PTR kFirstSystemIcon = 32512;      // IDI_APPLICATION
constexpr ULONG_PTR kLastSystemIcon = 32517;       // IDI_WINLOGO
constexpr ULONG_PTR kIconHandleBase = 0x61000000;  // apart from cursors, windows, menus and drawing objects
}  // namespace

HICON LoadIcon(HINSTANCE instance, LPCSTR name) {
  const auto id = reinterpret_cast<ULONG_PTR>(name);
  if (instance != nullptr || id < kFirstSystemIcon || id > kLastSystemIcon) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  return reinterpret_cast<HICON>(kIconHandleBase + id);
}
