#include "AppBar/hooks/AppHookComponent.h"

#include <algorithm>
#include <vector>

#include "platform/forms/Application.h"

namespace appbar {

using namespace forms;

namespace {

// The components hooking the application window, in the order they hooked it.
// Process-wide, like the window they hook.
std::vector<TAppBarAppHookComponent*>& AppChain() {
  static std::vector<TAppBarAppHookComponent*> chain;
  return chain;
}

HWND AppWindow() { return Application ? Application->Handle() : nullptr; }

}  // namespace

// Relinks the chain: the first component passes messages to `base`, each later
// one to the one before it, and the window gets the last one's instance.
class AppChainLinker {
 public:
  static WNDPROC Base() {
    auto& chain = AppChain();
    if (!chain.empty()) return chain.front()->FOldAppWndProc;
    return reinterpret_cast<WNDPROC>(GetWindowLongPtrW(AppWindow(), GWLP_WNDPROC));
  }
  static void Rebuild(WNDPROC base) {
    WNDPROC previous = base;
    for (TAppBarAppHookComponent* c : AppChain()) {
      c->FOldAppWndProc = previous;
      previous = c->FAppWndProcInstance;
    }
    SetWindowLongPtrW(AppWindow(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
  }
  static void Add(TAppBarAppHookComponent* c) {
    WNDPROC base = Base();
    AppChain().push_back(c);
    Rebuild(base);
  }
  static bool Contains(const TAppBarAppHookComponent* c) {
    const auto& chain = AppChain();
    return std::find(chain.begin(), chain.end(), c) != chain.end();
  }
  // Counts every removal from the chain, ever: a component that sees the same
  // count before and after passing a message on knows it is still listed,
  // without searching the chain on every message.
  static unsigned long long Removals() noexcept { return FRemovals; }
  static void Remove(TAppBarAppHookComponent* c) {
    ++FRemovals;
    WNDPROC base = Base();
    auto& chain = AppChain();
    chain.erase(std::remove(chain.begin(), chain.end(), c), chain.end());
    Rebuild(base);
  }

 private:
  static inline unsigned long long FRemovals = 0;
};

TAppBarAppHookComponent::TAppBarAppHookComponent(TComponent* owner) : TAppBarFormHookComponent(owner) { HookApp(); }

TAppBarAppHookComponent::~TAppBarAppHookComponent() { UnhookApp(); }

void TAppBarAppHookComponent::BeforeAppMessage(TMessage&, bool&) {}

void TAppBarAppHookComponent::AfterAppMessage(TMessage&) {}

void TAppBarAppHookComponent::HookApp() {
  if (ComponentState().Contains(TComponentStateFlag::csDesigning) || !AppWindow()) return;
  FAppWnd = AppWindow();
  FAppWndProcInstance = MakeObjectInstance([this](TMessage& m) { AppWndProc(m); });
  AppChainLinker::Add(this);
  FAppHooked = true;
}

void TAppBarAppHookComponent::UnhookApp() {
  if (!FAppHooked) return;
  AppChainLinker::Remove(this);
  if (FAppWndProcInstance) FreeObjectInstance(FAppWndProcInstance);
  FAppWndProcInstance = nullptr;
  FOldAppWndProc = nullptr;
  FAppWnd = nullptr;
  FAppHooked = false;
}

void TAppBarAppHookComponent::AppWndProc(TMessage& message) {
  bool handled = false;
  message.Result = 1;
  // A failure must not unwind through the system's message dispatch: it stops
  // the remaining steps and goes to the application's handler.
  try {
    const unsigned long long removals = AppChainLinker::Removals();
    BeforeAppMessage(message, handled);
    if (!handled)
      message.Result = CallWindowProcW(FOldAppWndProc, FAppWnd, message.Msg, message.WParam, message.LParam);
    // The previous procedure may have destroyed this component: ask the chain
    // before touching it, which only a removal meanwhile makes necessary.
    const bool listed = AppChainLinker::Removals() == removals || AppChainLinker::Contains(this);
    if (listed && !ComponentState().Contains(TComponentStateFlag::csDestroying)) AfterAppMessage(message);
  } catch (...) {
    if (Application) Application->HandleException(this);
  }
}

}  // namespace appbar
