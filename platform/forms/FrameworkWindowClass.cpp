#include "platform/forms/FrameworkWindowClass.h"

#include "platform/forms/Exceptions.h"

LRESULT CALLBACK FrameworkDefaultWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

void RegisterFrameworkWindowClass(const std::string& name, UINT style) {
  HINSTANCE instance = GetModuleHandle(nullptr);
  WNDCLASSEX wc{};
  wc.cbSize = sizeof wc;
  if (GetClassInfoEx(instance, name.c_str(), &wc)) return;
  wc = WNDCLASSEX{};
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
  wc.lpszClassName = name.c_str();
  if (!RegisterClassEx(&wc)) throw EOutOfResources("Cannot register the window class %s", {name});
}
