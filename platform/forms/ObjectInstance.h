/// @class appbar::forms::TObjectInstance
/// TObjectInstance: a window procedure bound to an object's method for as long
/// as the holder lives (MakeObjectInstance / FreeObjectInstance).
#pragma once

#include <utility>

#include "platform/forms/WndProcThunks.h"

namespace appbar::forms {

class TObjectInstance {
 public:
  /// Throws EOutOfResources when no procedure instance is left.
  explicit TObjectInstance(TWndMethod method) : FProc(MakeObjectInstance(std::move(method))) {}
  ~TObjectInstance() { FreeObjectInstance(FProc); }
  TObjectInstance(const TObjectInstance&) = delete;
  TObjectInstance& operator=(const TObjectInstance&) = delete;

  /// The window procedure that calls the method.
  WNDPROC Proc() const noexcept { return FProc; }

 private:
  WNDPROC FProc;
};

}  // namespace appbar::forms
