/// @file
/// Published methods: the methods of a class (a form) that layouts bind events to
/// by name. A class declares them in one table next to the class:
/// @code
///   static const MethodTable& Methods() {
///     static const MethodTable table{TForm::Methods(), {
///         PublishedMethod("FormCreate", &TForm1::FormCreate), ...}};
///     return table;
///   }
/// @endcode
/// Binding checks that the method's parameter list is the event's.
#pragma once

#include <any>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/forms/ArrayView.h"
#include "platform/forms/Events.h"
#include "platform/forms/Exceptions.h"
#include "platform/forms/Object.h"

namespace appbar::forms {

/// A published method: its name, the event type it fits, and how to bind it to an object.
class PublishedMethod {
  /// Names a method of class C with the parameters of event TEvent<Args...>.
 public:
  template <class C, class... Args>
  PublishedMethod(std::string_view name, void (C::*method)(Args...))
      : FName(name),
        FSignature(typeid(TEvent<Args...>)),
        FBinder(Binder<Args...>([method, methodName = std::string(name)](TObject& instance) {
          auto* object = dynamic_cast<C*>(&instance);
          if (object == nullptr) {
            throw EPropertyError("method '%s' cannot be bound to an object of class %s",
                                 {methodName, instance.ClassName()});
          }
          return TEvent<Args...>(object, method, methodName);
        })) {}

  /// The method's name.
  const std::string& Name() const noexcept { return FName; }
  /// The event type the method fits.
  std::type_index Signature() const noexcept { return FSignature; }

  /// The event that runs this method on instance; empty when Event is not the
  /// method's event type.
  template <class Event>
  std::optional<Event> TryBind(TObject& instance) const {
    const auto* binder = std::any_cast<std::function<Event(TObject&)>>(&FBinder);
    if (binder == nullptr) return std::nullopt;
    return (*binder)(instance);
  }

 private:
  template <class... Args>
  using Binder = std::function<TEvent<Args...>(TObject&)>;

  std::string FName;
  std::type_index FSignature;
  std::any FBinder;
};

/// The published methods of a class.
class MethodTable {
 public:
  /// A table of a class without a parent's methods; a name given twice keeps the last.
  MethodTable(std::initializer_list<PublishedMethod> methods = {});
  /// The inherited methods followed by this class's own; one with an inherited
  /// name replaces the inherited one.
  MethodTable(const MethodTable& inherited, std::initializer_list<PublishedMethod> methods);
  /// The methods in table order, and the one of a name (ignoring case) or nullptr.
  ///@{

  ArrayView<const PublishedMethod> Methods() const noexcept { return FMethods; }
  // The method of that name (ignoring case), or nullptr.
  const PublishedMethod* Find(std::string_view name) const noexcept;
  ///@}

 private:
  void Add(const PublishedMethod& method);

  std::vector<PublishedMethod> FMethods;
};

}  // namespace appbar::forms
