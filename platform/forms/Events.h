/// @class appbar::forms::TEvent
/// TEvent<Args...>: an event property's value. It is empty or holds a handler
/// bound to an object; fire it only when assigned: if (OnClick) OnClick(this).
/// A var parameter is a reference: TEvent<TObject*, TAppBarPlacement&>.
/// An event bound by name from a layout remembers that method name, so the
/// layout can be written back.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/forms/Object.h"

namespace appbar::forms {

template <class... Args>
class TEvent {
 public:
  /// The callable the event holds.
  using Handler = std::function<void(Args...)>;

  /// An empty event; so is one made from nullptr.
  ///@{
  TEvent() = default;
  TEvent(std::nullptr_t) noexcept {}
  ///@}

  /// Binds a method of an object, e.g. TEvent(form, &TForm1::AppBar1Activate); methodName is the
  /// published method's name when a layout binds it.
  template <class Instance, class C,
            std::enable_if_t<std::is_base_of_v<C, Instance> &&
                                 std::is_convertible_v<const volatile Instance*, const volatile C*>,
                             int> = 0>
  TEvent(Instance* object, void (C::*method)(Args...), std::string methodName = {})
      : FHandler([object, method](Args... args) { (object->*method)(std::forward<Args>(args)...); }),
        FMethodName(std::move(methodName)) {}

  /// Holds any callable taking the event's parameters, such as a lambda; methodName as above.
  template <class F, std::enable_if_t<!std::is_same_v<std::remove_cv_t<std::remove_reference_t<F>>, TEvent> &&
                                          std::is_invocable_r_v<void, F&, Args...>,
                                      int> = 0>
  explicit TEvent(F handler, std::string methodName = {})
      : FHandler(std::move(handler)), FMethodName(std::move(methodName)) {}

  /// True when a handler is assigned.
  explicit operator bool() const noexcept { return static_cast<bool>(FHandler); }

  /// Calls the handler; an empty event throws std::bad_function_call, so test it first.
  void operator()(Args... args) const { FHandler(std::forward<Args>(args)...); }

  /// The published method the handler was bound by; empty for one bound in code.
  const std::string& MethodName() const noexcept { return FMethodName; }

 private:
  Handler FHandler;
  std::string FMethodName;
};

/// The event of most components: the sender only.
using TNotifyEvent = TEvent<TObject*>;

}  // namespace appbar::forms
