#include "platform/forms/FrameworkWindowClass.h"

#include "platform/forms/Exceptions.h"
#include "platform/forms/Utf16.h"

namespace appbar::forms {

LRESULT CALLBACK FrameworkDefaultWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

void RegisterFrameworkWindowClass(const std::string& name, UINT style) {
  HINSTANCE instance = GetModuleHandle(nullptr);
  // Registered wide, so its windows take their text in UTF-16 whatever the
  // program's code page.
  const WideString wideName = ToUtf16(name);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  if (GetClassInfoExW(instance, wideName.c_str(), &wc)) return;
  wc = WNDCLASSEXW{};
  wc.cbSize = sizeof wc;
  wc.style = style;
  wc.lpfnWndProc = FrameworkDefaultWindowProc;
  wc.hInstance = instance;
  // Without a class cursor the pointer would keep whatever shape it had when
  // it entered the window. The background is painted by the window itself.
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  // The program's icon is its resource "MAINICON"; a program without one
  // shows the system's application icon.
  wc.hIcon = LoadIcon(instance, "MAINICON");
  if (wc.hIcon == nullptr) wc.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
  wc.lpszClassName = wideName.c_str();
  if (!RegisterClassExW(&wc)) throw EOutOfResources("Cannot register the window class %s", {name});
}

}  // namespace appbar::forms
