/// @file
/// Window procedures bound to objects. Each bound method gets a distinct WNDPROC
/// address taken from a fixed pool of compiled trampolines, so no executable
/// memory is ever written at run time.
#pragma once

#include <cstddef>
#include <exception>
#include <functional>

#include "platform/forms/Message.h"

namespace appbar::forms {

/// An object's window method: it reads the message and sets its Result.
using TWndMethod = std::function<void(TMessage&)>;

/// A window procedure that calls `method` with the message (Result preset to 0)
/// and returns its Result. Throws EOutOfResources when every trampoline is in use.
WNDPROC MakeObjectInstance(TWndMethod method);

/// Gives the trampoline back to the pool; unknown or null addresses are ignored.
void FreeObjectInstance(WNDPROC instance);

/// The size of the pool, and how many of its trampolines are in use.
///@{
// Size of the pool and how much of it is in use.
constexpr std::size_t kObjectInstanceCount = 1024;
std::size_t ObjectInstancesInUse();
///@}

/// Where a failure that escapes a bound method goes, since it must never unwind
/// through the system's message dispatch. The application installs its
/// exception handler here; without one the failure is printed to stderr.
void SetObjectInstanceFailureHandler(std::function<void(std::exception_ptr)> handler);

}  // namespace appbar::forms
