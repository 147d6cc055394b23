// Window subclassing as the common controls library offers it. The library
// takes the window's procedure slot once, with a procedure of its own that
// runs the chain: the newest subclass first, each passing on through
// DefSubclassProc, the window's own procedure last. A subclass removed while
// the chain runs is skipped from then on and dropped once the chain is idle;
// the slot goes back to the window's own procedure when the last one leaves,
// unless someone has taken the slot since.
#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/sim/api/CommCtrl.h"
#include "platform/sim/api/User.h"
#include "platform/sim/core/Desktop.h"

namespace {

struct Subclass {
  SUBCLASSPROC proc;
  UINT_PTR id;
  DWORD_PTR refData;
  bool removed = false;
};

struct Chain {
  WNDPROC original = nullptr;
  // The chain takes and passes on text of the window's width, which it
  // keeps; the original procedure is of that width too.
  bool wide = false;
  std::vector<std::shared_ptr<Subclass>> subclasses;  // the newest first
  std::shared_ptr<Subclass> running;                  // the one whose DefSubclassProc comes next
  int depth = 0;                                      // calls of the chain under way
};

class Chains {
 public:
  static Chains& Get() {
    static Chains chains;
    return chains;
  }
  std::unordered_map<HWND, std::shared_ptr<Chain>> byWindow;

  std::shared_ptr<Chain> Find(HWND hwnd) const {
    auto it = byWindow.find(hwnd);
    return it == byWindow.end() ? nullptr : it->second;
  }

 private:
  Chains() {
    sim::Desktop& d = sim::TheDesktop();
    d.resetListeners.push_back([this] { byWindow.clear(); });
    d.destroyedListeners.push_back([this](HWND hwnd) { byWindow.erase(hwnd); });
  }
};

LRESULT CALLBACK ChainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

LRESULT CallOriginal(HWND hwnd, const Chain& chain, UINT msg, WPARAM wParam, LPARAM lParam) {
  return chain.original ? chain.original(hwnd, msg, wParam, lParam) : 0;
}

// A window's default procedure, of the width it has.
LRESULT DefaultFor(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return IsWindowUnicode(hwnd) ? DefWindowProcW(hwnd, msg, wParam, lParam) : DefWindowProc(hwnd, msg, wParam, lParam);
}

// Drops the subclasses removed meanwhile and, with none left, gives the
// window its own procedure back.
void Tidy(HWND hwnd, Chain& chain) {
  if (chain.depth != 0) return;
  std::erase_if(chain.subclasses, [](const auto& s) { return s->removed; });
  if (!chain.subclasses.empty()) return;
  // Taken since, the slot is not ours to give back: the empty chain stays
  // below, passing every message to the window's own procedure.
  if (reinterpret_cast<WNDPROC>(GetWindowLongPtr(hwnd, GWLP_WNDPROC)) != ChainProc) return;
  sim::SetProcedure(sim::TheDesktop().Require(hwnd), chain.original, chain.wide);
  Chains::Get().byWindow.erase(hwnd);
}

// Runs the chain from the first live subclass at or after `from`.
LRESULT RunFrom(HWND hwnd, const std::shared_ptr<Chain>& chain, size_t from, UINT msg, WPARAM wParam, LPARAM lParam) {
  size_t i = from;
  while (i < chain->subclasses.size() && chain->subclasses[i]->removed) ++i;
  if (i == chain->subclasses.size()) return CallOriginal(hwnd, *chain, msg, wParam, lParam);
  const std::shared_ptr<Subclass> subclass = chain->subclasses[i];
  std::shared_ptr<Subclass> outer = std::exchange(chain->running, subclass);
  ++chain->depth;
  struct Restore {
    HWND hwnd;
    const std::shared_ptr<Chain>& chain;
    std::shared_ptr<Subclass>& outer;
    ~Restore() {
      chain->running = std::move(outer);
      --chain->depth;
      if (Chains::Get().Find(hwnd) == chain) Tidy(hwnd, *chain);
    }
  } restore{hwnd, chain, outer};
  return subclass->proc(hwnd, msg, wParam, lParam, subclass->id, subclass->refData);
}

LRESULT CALLBACK ChainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  const std::shared_ptr<Chain> chain = Chains::Get().Find(hwnd);
  if (!chain) return DefaultFor(hwnd, msg, wParam, lParam);
  return RunFrom(hwnd, chain, 0, msg, wParam, lParam);
}

std::shared_ptr<Subclass> Installed(const Chain& chain, SUBCLASSPROC proc, UINT_PTR id) {
  for (const auto& s : chain.subclasses) {
    if (s->proc == proc && s->id == id && !s->removed) return s;
  }
  return nullptr;
}

}  // namespace

BOOL SetWindowSubclass(HWND hWnd, SUBCLASSPROC pfnSubclass, UINT_PTR uIdSubclass, DWORD_PTR dwRefData) {
  if (pfnSubclass == nullptr || sim::ValidWindow(hWnd) == nullptr) return FALSE;
  std::shared_ptr<Chain>& chain = Chains::Get().byWindow[hWnd];
  if (!chain) {
    chain = std::make_shared<Chain>();
    sim::Window& window = sim::TheDesktop().Require(hWnd);
    chain->wide = window.unicode;
    chain->original = sim::SetProcedure(window, &ChainProc, chain->wide);
  }
  if (const auto s = Installed(*chain, pfnSubclass, uIdSubclass)) {
    s->refData = dwRefData;
    return TRUE;
  }
  chain->subclasses.insert(chain->subclasses.begin(),
                           std::make_shared<Subclass>(Subclass{pfnSubclass, uIdSubclass, dwRefData}));
  return TRUE;
}

BOOL RemoveWindowSubclass(HWND hWnd, SUBCLASSPROC pfnSubclass, UINT_PTR uIdSubclass) {
  const std::shared_ptr<Chain> chain = Chains::Get().Find(hWnd);
  const auto s = chain ? Installed(*chain, pfnSubclass, uIdSubclass) : nullptr;
  if (!s) return FALSE;
  s->removed = true;
  Tidy(hWnd, *chain);
  return TRUE;
}

LRESULT DefSubclassProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  const std::shared_ptr<Chain> chain = Chains::Get().Find(hWnd);
  if (!chain) return DefaultFor(hWnd, uMsg, wParam, lParam);
  if (!chain->running) return CallOriginal(hWnd, *chain, uMsg, wParam, lParam);
  const auto at = std::find(chain->subclasses.begin(), chain->subclasses.end(), chain->running);
  return RunFrom(hWnd, chain, static_cast<size_t>(at - chain->subclasses.begin()) + 1, uMsg, wParam, lParam);
}
