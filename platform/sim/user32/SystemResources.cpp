// The system's cursors and icons. Nothing is drawn, so each is only a handle
// that window classes and programs can hold, one of its own per resource.
// Programs here carry no resources of their own.
#include "platform/Win32.h"

namespace {

// A range of the system's resource numbers and where their handles start,
// apart from window, menu and drawing-object handles and from each other.
struct SystemResources {
  ULONG_PTR first;
  ULONG_PTR last;
  ULONG_PTR handleBase;
  DWORD notFound;
};

constexpr SystemResources kCursors{32512 /* IDC_ARROW */, 32651 /* IDC_HELP */, 0x60000000, ERROR_INVALID_PARAMETER};
constexpr SystemResources kIcons{32512 /* IDI_APPLICATION */, 32517 /* IDI_WINLOGO */, 0x61000000,
                                 ERROR_RESOURCE_NAME_NOT_FOUND};

void* Load(const SystemResources& kind, HINSTANCE instance, LPCSTR name) {
  const auto id = reinterpret_cast<ULONG_PTR>(name);
  if (instance != nullptr || id < kind.first || id > kind.last) {
    SetLastError(kind.notFound);
    return nullptr;
  }
  return reinterpret_cast<void*>(kind.handleBase + id);
}

}  // namespace

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) { return static_cast<HCURSOR>(Load(kCursors, instance, name)); }

HICON LoadIcon(HINSTANCE instance, LPCSTR name) { return static_cast<HICON>(Load(kIcons, instance, name)); }

// Only numbers are known, so the width of a name makes no difference.
HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name) { return LoadCursor(instance, reinterpret_cast<LPCSTR>(name)); }

HICON LoadIconW(HINSTANCE instance, LPCWSTR name) { return LoadIcon(instance, reinterpret_cast<LPCSTR>(name)); }
