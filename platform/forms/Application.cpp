#include "platform/forms/Application.h"

#include <cstdio>

#include "platform/forms/Exceptions.h"
#include "platform/forms/FrameworkWindowClass.h"
#include "platform/forms/Utf16.h"
#include "platform/forms/WndProcThunks.h"

namespace appbar::forms {

TApplication* Application = nullptr;

namespace {
constexpr const char* kWindowClass = "TApplication";
// The keys that move the focus among a form's controls.
bool IsNavigationKey(WPARAM key) {
  switch (key) {
    case VK_TAB:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: return true;
    default: return false;
  }
}
// Posted to the application window when it was given the activation, so
// that a form takes it over once the activation has settled.
constexpr UINT kActivateTopForm = WM_APP + 0x3000;

}  // namespace

std::string MessageOf(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "An unknown failure occurred";
  }
}

void ApplicationHandleException(TObject* sender) {
  std::exception_ptr failure = std::current_exception();
  if (!failure) return;
  if (Application != nullptr) {
    Application->HandleException(sender, failure);
    return;
  }
  std::fprintf(stderr, "%s\n", MessageOf(failure).c_str());
}

TApplication::TApplication(TComponent* owner)
    : TComponent(owner), FObjectInstance([this](TMessage& message) { WndProc(message); }) {
  if (Application != nullptr) throw EComponentError("An application object exists already");
  Application = this;
  // The last line of defence: a failure that escapes a procedure instance.
  SetObjectInstanceFailureHandler([](std::exception_ptr failure) {
    if (Application != nullptr) Application->HandleException(nullptr, failure);
  });
}

TApplication::~TApplication() {
  Destroying();
  DestroyComponents();
  if (FHandle != nullptr) DestroyWindow(FHandle);
  SetObjectInstanceFailureHandler(nullptr);
  Application = nullptr;
}

HWND TApplication::Handle() {
  if (FHandle != nullptr) return FHandle;
  RegisterFrameworkWindowClass(kWindowClass, 0);
  // Hidden, and with no size: it is there for its taskbar button.
  HWND handle = CreateWindowExW(0, ToUtf16(kWindowClass).c_str(), ToUtf16Replacing(FTitle).c_str(),
                                WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                                GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0, nullptr,
                                nullptr, GetModuleHandle(nullptr), nullptr);
  if (handle == nullptr) throw EOutOfResources("Cannot create the application window");
  FHandle = handle;
  // A procedure instance, so other components can subclass the window and call it.
  FDefWndProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(handle, GWLP_WNDPROC));
  SetWindowLongPtrW(handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FObjectInstance.Proc()));
  return FHandle;
}

void TApplication::Initialize() { Handle(); }

void TApplication::SetMainForm(TForm* form) {
  form->HandleNeeded();
  FMainForm = form;
  // The form may have another owner.
  form->FreeNotification(this);
}

void TApplication::Notification(TComponent* component, TOperation operation) {
  if (operation == TOperation::opRemove && component == FMainForm) FMainForm = nullptr;
  TComponent::Notification(component, operation);
}

void TApplication::Run() {
  ShowWindow(Handle(), SW_SHOWNA);
  if (FMainForm != nullptr) {
    if (FMainForm->WindowState() == TWindowState::wsMinimized) {
      Minimize();
    } else {
      FMainForm->Show();
    }
  }
  struct RunningScope {
    bool& running;
    ~RunningScope() { running = false; }
  } scope{FRunning};
  FRunning = true;
  while (!FTerminated) {
    if (!HandleMessage()) break;
  }
}

void TApplication::Terminate() {
  FTerminated = true;
  PostQuitMessage(0);
}

bool TApplication::HandleMessage() {
  MSG msg{};
  const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
  if (got == -1) return false;
  if (got == 0) {
    FTerminated = true;
    return true;
  }
  Dispatch(msg);
  return true;
}

void TApplication::Dispatch(MSG& msg) {
  const bool key = msg.message >= WM_KEYDOWN && msg.message <= WM_SYSCHAR;
  HWND form = key && msg.hwnd != nullptr ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
  if (form != nullptr && form != FHandle) {
    // The focus moved by the keyboard shows where it went. Not every dialog
    // manager tells a window that is no dialog box to show it (Wine's does
    // not), so the loop does.
    if (msg.message == WM_KEYDOWN && IsNavigationKey(msg.wParam))
      SendMessage(form, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    if (IsDialogMessageW(form, &msg)) return;
  }
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
}

void TApplication::ProcessMessages() {
  MSG msg{};
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      FTerminated = true;
      return;
    }
    Dispatch(msg);
  }
}

void TApplication::Minimize() {
  HWND handle = Handle();
  if (IsIconic(handle)) return;
  FHiddenForms.clear();
  for (int i = 0; i < ComponentCount(); ++i) {
    auto* form = dynamic_cast<TForm*>(Components(i));
    if (form == nullptr || !form->HandleAllocated() || !IsWindowVisible(form->Handle())) continue;
    FHiddenForms.push_back(form->Handle());
    ShowWindow(form->Handle(), SW_HIDE);
  }
  ShowWindow(handle, SW_MINIMIZE);
}

void TApplication::Restore() {
  HWND handle = Handle();
  if (!IsIconic(handle)) return;
  ShowWindow(handle, SW_RESTORE);
  for (HWND form : FHiddenForms) {
    // Only windows that still exist and are still the application's.
    if (IsWindow(form) && GetWindow(form, GW_OWNER) == handle) ShowWindow(form, SW_SHOWNA);
  }
  FHiddenForms.clear();
  ActivateTopForm();
}

void TApplication::ActivateTopForm() {
  // The program's windows, top of the z-order first: the first form that can take it.
  for (HWND window = GetWindow(FHandle, GW_HWNDFIRST); window != nullptr; window = GetWindow(window, GW_HWNDNEXT)) {
    if (GetWindow(window, GW_OWNER) == FHandle && IsWindowVisible(window) && IsWindowEnabled(window) &&
        !IsIconic(window)) {
      SetActiveWindow(window);
      return;
    }
  }
}

void TApplication::SetTitle(std::string_view value) {
  if (value == FTitle) return;
  FTitle = value;
  if (FHandle != nullptr) SetWindowTextW(FHandle, ToUtf16Replacing(FTitle).c_str());
}

void TApplication::HandleException(TObject* sender) { HandleException(sender, std::current_exception()); }

void TApplication::HandleException(TObject* sender, std::exception_ptr failure) {
  if (!failure) return;
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& error) {
    if (OnException) {
      try {
        OnException(sender, error);
      } catch (...) {
        // The handler itself failed: that failure is shown instead.
        ShowException(MessageOf(std::current_exception()));
      }
      return;
    }
    ShowException(error.what());
  } catch (...) {
    ShowException(MessageOf(failure));
  }
}

void TApplication::ShowException(std::string_view message) {
  const WideString text = ToUtf16Replacing(message);
  const WideString caption = ToUtf16Replacing(FTitle.empty() ? "Error" : FTitle);
  MessageBoxW(FHandle, text.c_str(), caption.c_str(), MB_OK | MB_ICONSTOP);
}

void TApplication::WndProc(TMessage& message) {
  try {
    switch (message.Msg) {
      case WM_QUERYENDSESSION: message.Result = TRUE; return;
      case WM_ENDSESSION:
        if (message.WParam != 0) Terminate();
        return;
      case WM_CLOSE:
        // The taskbar button's Close closes the main form.
        if (FMainForm != nullptr) FMainForm->Close();
        return;
      case WM_SYSCOMMAND:
        switch (message.WParam & 0xFFF0) {
          case SC_MINIMIZE: Minimize(); return;
          case SC_RESTORE: Restore(); return;
          default: break;
        }
        break;
      case WM_ACTIVATE: {
        DefaultHandler(message);
        // Activated from outside (its taskbar button), or handed the
        // activation by a form that went away: a form takes over. Not when a
        // visible form of the program handed it over, which would bounce it
        // back and forth.
        const auto previous = reinterpret_cast<HWND>(message.LParam);
        const bool fromVisibleForm =
            previous != nullptr && GetWindow(previous, GW_OWNER) == FHandle && IsWindowVisible(previous);
        if (LOWORD(message.WParam) != WA_INACTIVE && !IsIconic(FHandle) && !fromVisibleForm) {
          PostMessage(FHandle, kActivateTopForm, 0, 0);
        }
        return;
      }
      case kActivateTopForm:
        if (GetActiveWindow() == FHandle && !IsIconic(FHandle)) ActivateTopForm();
        return;
      case WM_NCDESTROY:
        DefaultHandler(message);
        FHandle = nullptr;
        return;
      default: break;
    }
    DefaultHandler(message);
  } catch (...) {
    HandleException(this);
  }
}

void TApplication::DefaultHandler(TMessage& message) {
  if (FHandle == nullptr) return;
  message.Result = CallWindowProcW(FDefWndProc, FHandle, message.Msg, message.WParam, message.LParam);
}

}  // namespace appbar::forms
