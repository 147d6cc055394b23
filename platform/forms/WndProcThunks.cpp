#include "platform/forms/WndProcThunks.h"

#include <array>
#include <cstdio>
#include <exception>
#include <utility>

#include "platform/forms/Exceptions.h"

namespace appbar::forms {

namespace {

// The pool is process-wide, like the window procedures it hands out.
struct Slot {
  TWndMethod method;
  bool used = false;
  // Calls of the method under way. A slot freed by its own method keeps the
  // method until the last of them returns, and is not handed out before.
  unsigned running = 0;
};
std::array<Slot, kObjectInstanceCount> slots;
std::size_t inUse = 0;
std::function<void(std::exception_ptr)> failureHandler;

void ReportFailure(std::exception_ptr failure) {
  if (failureHandler) {
    try {
      failureHandler(failure);
      return;
    } catch (...) {
      // A handler that fails itself falls back to the plain report below.
    }
  }
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Unhandled failure in a window procedure: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "Unhandled failure in a window procedure\n");
  }
}

LRESULT Invoke(std::size_t index, UINT msg, WPARAM wParam, LPARAM lParam) {
  TMessage message{msg, wParam, lParam, 0};
  Slot& slot = slots[index];
  if (!slot.used || !slot.method) return 0;
  // No copy of the method per message: the count keeps it alive instead.
  ++slot.running;
  try {
    slot.method(message);
  } catch (...) {
    ReportFailure(std::current_exception());
  }
  if (--slot.running == 0 && !slot.used) slot.method = nullptr;
  return message.Result;
}

template <std::size_t I>
LRESULT CALLBACK Trampoline(HWND, UINT msg, WPARAM wParam, LPARAM lParam) {
  return Invoke(I, msg, wParam, lParam);
}

template <std::size_t... I>
constexpr std::array<WNDPROC, sizeof...(I)> MakeTrampolines(std::index_sequence<I...>) {
  return {&Trampoline<I>...};
}

const std::array<WNDPROC, kObjectInstanceCount> trampolines =
    MakeTrampolines(std::make_index_sequence<kObjectInstanceCount>{});

}  // namespace

WNDPROC MakeObjectInstance(TWndMethod method) {
  for (std::size_t i = 0; i < kObjectInstanceCount; ++i) {
    if (slots[i].used || slots[i].running != 0) continue;
    slots[i].method = std::move(method);
    slots[i].used = true;
    ++inUse;
    return trampolines[i];
  }
  throw EOutOfResources("Out of window procedure instances: all " + std::to_string(kObjectInstanceCount) +
                        " are in use");
}

void FreeObjectInstance(WNDPROC instance) {
  if (!instance) return;
  for (std::size_t i = 0; i < kObjectInstanceCount; ++i) {
    if (trampolines[i] != instance || !slots[i].used) continue;
    slots[i].used = false;
    if (slots[i].running == 0) slots[i].method = nullptr;
    --inUse;
    return;
  }
}

std::size_t ObjectInstancesInUse() { return inUse; }

void SetObjectInstanceFailureHandler(std::function<void(std::exception_ptr)> handler) {
  failureHandler = std::move(handler);
}

}  // namespace appbar::forms
