// A plain Win32 program whose window is a desktop bar: docked on the right
// edge of the screen, hidden behind it until the mouse comes. Where the
// person leaves it (edge, size, auto-hide) is kept in PlainBar.ini, in the
// user's application-data folder, and restored at the next start.
#include <windows.h>

#include <optional>

#include "AppBar/DesktopBar.h"

namespace {

const appbar::IniFile kSettings{"PlainBar.ini", "Bar"};
std::optional<appbar::DesktopBar> bar;

// The bar's messages are UTF-8.
void ShowError(HWND owner, const char* what) {
  WCHAR text[512] = {};
  MultiByteToWideChar(CP_UTF8, 0, what, -1, text, 511);
  MessageBoxW(owner, text, TEXT("Plain bar"), MB_OK | MB_ICONERROR);
}

LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CLOSE:
      try {
        bar->Save(kSettings);
      } catch (const appbar::Error& error) {
        ShowError(hwnd, error.what());  // the window closes all the same
      }
      DestroyWindow(hwnd);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.lpszClassName = TEXT("PlainBarWindow");
  if (!RegisterClassExW(&windowClass)) return 1;
  HWND hwnd = CreateWindowExW(0, TEXT("PlainBarWindow"), TEXT("Plain bar"), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                              CW_USEDEFAULT, 240, 160, nullptr, nullptr, instance, nullptr);
  if (hwnd == nullptr) return 1;
  ShowWindow(hwnd, show);

  try {
    appbar::Options options;
    options.placement = appbar::Placement::Right;
    options.autoHide = true;
    bar.emplace(hwnd, options);
    bar->Load(kSettings);  // what the person left last time, if anything
  } catch (const appbar::Error& error) {
    ShowError(hwnd, error.what());
    return 1;
  }

  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  bar.reset();  // the window is gone; the bar ends quietly
  return static_cast<int>(msg.wParam);
}
