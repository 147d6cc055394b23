// The wide (W) calls for window classes and windows. Classes and windows keep
// their names and text in UTF-8 whichever call made them; these convert and
// hand over to the narrow calls, and a class registered here makes Unicode
// windows (TextMessages.cpp converts the text of their messages).
#include <string>

#include "platform/sim/core/Desktop.h"
#include "platform/sim/core/WideText.h"

namespace {

// A class name, or a number in its place (MAKEINTATOM) as it is.
class NarrowName {
 public:
  explicit NarrowName(LPCWSTR name)
      : FText(IS_INTRESOURCE(name) ? nullptr : name),
        FNumber(IS_INTRESOURCE(name) ? reinterpret_cast<LPCSTR>(name) : nullptr) {}
  LPCSTR get() const { return FNumber ? FNumber : FText.get(); }

 private:
  sim::NarrowArgument FText;
  LPCSTR FNumber;
};

}  // namespace

ATOM RegisterClassExW(const WNDCLASSEXW* wc) {
  if (!wc || wc->cbSize != sizeof(WNDCLASSEXW)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const NarrowName className(wc->lpszClassName);
  // The menu name is not kept (there are no resources to load it from).
  const WNDCLASSEX narrow{sizeof(WNDCLASSEX), wc->style,     wc->lpfnWndProc, wc->cbClsExtra,
                          wc->cbWndExtra,     wc->hInstance, wc->hIcon,       wc->hCursor,
                          wc->hbrBackground,  nullptr,       className.get(), wc->hIconSm};
  return sim::RegisterWindowClass(narrow, true);
}

BOOL UnregisterClassW(LPCWSTR className, HINSTANCE instance) {
  return UnregisterClass(NarrowName(className).get(), instance);
}

BOOL GetClassInfoExW(HINSTANCE instance, LPCWSTR className, WNDCLASSEXW* wc) {
  WNDCLASSEX narrow{};
  if (!wc || !GetClassInfoEx(instance, NarrowName(className).get(), &narrow)) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  *wc = WNDCLASSEXW{sizeof(WNDCLASSEXW),  narrow.style,     narrow.lpfnWndProc, narrow.cbClsExtra,
                    narrow.cbWndExtra,    narrow.hInstance, narrow.hIcon,       narrow.hCursor,
                    narrow.hbrBackground, nullptr,          className,          narrow.hIconSm};
  return TRUE;
}

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  return CreateWindowEx(exStyle, NarrowName(className).get(), sim::NarrowArgument(windowName).get(), style, x, y, width,
                        height, parent, menu, instance, param);
}

// One default procedure: the text of a wide message goes to it converted.
LRESULT DefWindowProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return sim::CallProcedure(DefWindowProc, false, true, hwnd, msg, wParam, lParam);
}
