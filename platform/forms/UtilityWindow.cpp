/*
 * Creates a hidden tool popup of a shared window class and sends its messages to an object's
 * method through a pooled trampoline, swapped in once the window exists and swapped out before it
 * is destroyed.
 */
#include "platform/forms/UtilityWindow.h"

#include "platform/forms/Exceptions.h"
#include "platform/forms/FrameworkWindowClass.h"
#include "platform/forms/Utf16.h"

namespace appbar::forms {

namespace {
const WideString kClassName = ToUtf16("FormsUtilityWindow");

void RegisterUtilityClass(HINSTANCE instance) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  // The class is registered once per module instance; later windows find it and reuse it.
  if (GetClassInfoExW(instance, kClassName.c_str(), &wc)) return;
  wc = WNDCLASSEXW{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = FrameworkDefaultWindowProc;
  wc.hInstance = instance;
  wc.lpszClassName = kClassName.c_str();
  if (!RegisterClassExW(&wc)) throw EOutOfResources("Cannot register the utility window class");
}
}  // namespace

TUtilityWindow::TUtilityWindow(TWndMethod method) {
  HINSTANCE instance = GetModuleHandle(nullptr);
  RegisterUtilityClass(instance);
  FProc = MakeObjectInstance(std::move(method));
  // Created with the default procedure, then handed to the method, so the
  // method never sees a half-made window.
  FHandle = CreateWindowExW(WS_EX_TOOLWINDOW, kClassName.c_str(), nullptr, WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                            instance, nullptr);
  if (!FHandle) {
    // The trampoline goes back to the pool so that a failed creation does not use up a slot.
    FreeObjectInstance(FProc);
    throw EOutOfResources("Cannot create a utility window");
  }
  SetWindowLongPtrW(FHandle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FProc));
}

TUtilityWindow::~TUtilityWindow() {
  if (IsWindow(FHandle)) {
    // The default procedure goes back first, so DestroyWindow's messages never reach the method.
    SetWindowLongPtrW(FHandle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FrameworkDefaultWindowProc));
    DestroyWindow(FHandle);
  }
  FreeObjectInstance(FProc);
}

}  // namespace appbar::forms
