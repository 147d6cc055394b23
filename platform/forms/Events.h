// TEvent<Args...>: an event property's value. It is empty or holds a handler
// bound to an object; fire it only when assigned: if (OnClick) OnClick(this).
// A var parameter is a reference: TEvent<TObject*, TAppBarPlacement&>.
// An event bound by name from a layout remembers that method name, so the
// layout can be written back.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/forms/Object.h"

template <class... Args>
class TEvent {
 public:
  using Handler = std::function<void(Args...)>;

  TEvent() = default;
  TEvent(std::nullptr_t) noexcept {}

  // A method of an object, e.g. TEvent(form, &TForm1::AppBar1Activate).
  template <class Instance, class C,
            std::enable_if_t<std::is_base_of_v<C, Instance> &&
                                 std::is_convertible_v<const volatile Instance*, const volatile C*>,
                             int> = 0>
  TEvent(Instance* object, void (C::*method)(Args...), std::string methodName = {})
      : FHandler([object, method](Args... args) { (object->*method)(std::forward<Args>(args)...); }),
        FMethodName(std::move(methodName)) {}

  // Any callable taking the event's parameters.
  template <class F, std::enable_if_t<!std::is_same_v<std::remove_cv_t<std::remove_reference_t<F>>, TEvent> &&
                                          std::is_invocable_r_v<void, F&, Args...>,
                                      int> = 0>
  explicit TEvent(F handler, std::string methodName = {})
      : FHandler(std::move(handler)), FMethodName(std::move(methodName)) {}

  explicit operator bool() const noexcept { return static_cast<bool>(FHandler); }

  void operator()(Args... args) const { FHandler(std::forward<Args>(args)...); }

  // The published method the handler was bound by; empty for one bound in code.
  const std::string& MethodName() const noexcept { return FMethodName; }

 private:
  Handler FHandler;
  std::string FMethodName;
};

using TNotifyEvent = TEvent<TObject*>;
