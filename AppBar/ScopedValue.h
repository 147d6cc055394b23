// Gives a variable a value for the life of a scope, then gives it back the one
// it had, however the scope ends: state that a nested call must see while an
// outer one is under way.
#pragma once

#include <utility>

namespace appbar {

template <class T>
class TScopedValue {
 public:
  TScopedValue(T& slot, T value) : FSlot(slot), FPrevious(std::exchange(slot, std::move(value))) {}
  ~TScopedValue() { FSlot = std::move(FPrevious); }
  TScopedValue(const TScopedValue&) = delete;
  TScopedValue& operator=(const TScopedValue&) = delete;

 private:
  T& FSlot;
  T FPrevious;
};

}  // namespace appbar
