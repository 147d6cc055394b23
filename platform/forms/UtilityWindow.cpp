#include "platform/forms/UtilityWindow.h"

#include "platform/forms/Exceptions.h"
#include "platform/forms/FrameworkWindowClass.h"

namespace {
constexpr const char* kClassName = "FormsUtilityWindow";

void RegisterUtilityClass(HINSTANCE instance) {
  WNDCLASSEX wc{};
  wc.cbSize = sizeof wc;
  if (GetClassInfoEx(instance, kClassName, &wc)) return;
  wc = WNDCLASSEX{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = FrameworkDefaultWindowProc;
  wc.hInstance = instance;
  wc.lpszClassName = kClassName;
  if (!RegisterClassEx(&wc)) throw EOutOfResources("Cannot register the utility window class");
}
}  // namespace

TUtilityWindow::TUtilityWindow(TWndMethod method) {
  HINSTANCE instance = GetModuleHandle(nullptr);
  RegisterUtilityClass(instance);
  FProc = MakeObjectInstance(std::move(method));
  // Created with the default procedure, then handed to the method, so the
  // method never sees a half-made window.
  FHandle = CreateWindowEx(WS_EX_TOOLWINDOW, kClassName, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance, nullptr);
  if (!FHandle) {
    FreeObjectInstance(FProc);
    throw EOutOfResources("Cannot create a utility window");
  }
  SetWindowLongPtr(FHandle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FProc));
}

TUtilityWindow::~TUtilityWindow() {
  if (IsWindow(FHandle)) {
    SetWindowLongPtr(FHandle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FrameworkDefaultWindowProc));
    DestroyWindow(FHandle);
  }
  FreeObjectInstance(FProc);
}
