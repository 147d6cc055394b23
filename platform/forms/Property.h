/// @class appbar::forms::Property
/// Property: one published property of a class: its name, type, stored default
/// and the accessors it is read and written through. A class lists its
/// properties in one PropertyTable next to the class, e.g.
/// @code
///   Property::Word("Width", 32, &TAppBarDocking::Width, &TAppBarDocking::SetWidth)
///   Property::Set("AllowedEdges", AppBarPlacementType, kAllEdges, &TAppBar::AllowedEdges)
///   Property::String("RegKey", NoDefault, &TAppBarRegistrySaver::RegKey, &TAppBarRegistrySaver::SetRegKey)
///   Property::Object("Docking", &TAppBar::FDocking)
///   Property::Event("OnDocked", &TAppBar::OnDocked)
/// @endcode
/// A getter is a data member or a const member function; a setter is a data
/// member (a direct property) or a member function taking the value. With one
/// data member given, the property is direct both ways.
/// A factory refuses (EPropertyError) a stored default that does not fit the property, and an
/// Enumeration or Set whose type has no values or more than an ordinal of its kind can hold.
/// The accessors below raise EPropertyError when used on a property of another kind, or on an
/// object whose class does not have the property.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <variant>

#include "platform/forms/Component.h"
#include "platform/forms/EnumType.h"
#include "platform/forms/Events.h"
#include "platform/forms/Exceptions.h"
#include "platform/forms/Persistent.h"
#include "platform/forms/PublishedMethods.h"
#include "platform/forms/Set.h"

namespace appbar::forms {

/// The kinds of published property, which say how a value is checked and written.
enum class PropertyKind : uint8_t {
  Integer,  ///< signed 32-bit
  Word,     ///< unsigned 16-bit
  Boolean,
  String,
  Enumeration,  ///< one byte, written by identifier
  Set,          ///< one-byte bit mask of an enumeration
  Color,        ///< TColor, written by identifier when it has one
  Object,       ///< an owned TPersistent whose properties are stored as sub-properties
  Component,    ///< a reference to a component, stored by name
  Event,        ///< a handler, stored by the name of a published method
};

/// The value of a scalar property (every kind but Object, Component and Event):
/// the string of a String property, else the ordinal (a Boolean is 0 or 1, a set
/// its bit mask).
using PropertyValue = std::variant<int64_t, std::string>;

/// The type of NoDefault.
struct NoDefaultTag {
  explicit constexpr NoDefaultTag() = default;
};
/// Marks a property that has no stored default and so is always stored.
inline constexpr NoDefaultTag NoDefault{};

/// @cond
namespace property_detail {
template <class T>
struct IsSet : std::false_type {};
template <class E>
struct IsSet<TSet<E>> : std::true_type {};

template <class T>
inline constexpr bool Ordinal = std::is_integral_v<T> || std::is_enum_v<T> || IsSet<T>::value;

template <class T>
constexpr int64_t ToOrdinal(const T& value) noexcept {
  if constexpr (IsSet<T>::value) {
    return value.Mask();
  } else if constexpr (std::is_enum_v<T>) {
    return static_cast<int64_t>(static_cast<std::underlying_type_t<T>>(value));
  } else {
    return static_cast<int64_t>(value);
  }
}

template <class T>
constexpr T FromOrdinal(int64_t ordinal) noexcept {
  if constexpr (IsSet<T>::value) {
    return T::FromMask(static_cast<uint8_t>(ordinal));
  } else if constexpr (std::is_same_v<T, bool>) {
    return ordinal != 0;
  } else if constexpr (std::is_enum_v<T>) {
    return static_cast<T>(static_cast<std::underlying_type_t<T>>(ordinal));
  } else {
    return static_cast<T>(ordinal);
  }
}

template <class>
inline constexpr bool AlwaysFalse = false;

template <class T>
using RemoveCvref = std::remove_cv_t<std::remove_reference_t<T>>;

template <class Function>
struct FunctionTraits {
  static_assert(AlwaysFalse<Function>,
                "a getter is a const member function without parameters, a setter a member function of one parameter");
};
template <class R>
struct FunctionTraits<R() const> {
  using Result = R;
};
template <class R>
struct FunctionTraits<R() const noexcept> {
  using Result = R;
};
template <class R, class P>
struct FunctionTraits<R(P)> {
  using Parameter = P;
};
template <class R, class P>
struct FunctionTraits<R(P) noexcept> {
  using Parameter = P;
};

template <class M, bool = std::is_function_v<M>>
struct GetterResult {
  using type = M;
};
template <class M>
struct GetterResult<M, true> {
  using type = typename FunctionTraits<M>::Result;
};
template <class M, bool = std::is_function_v<M>>
struct SetterParameter {
  using type = M;
};
template <class M>
struct SetterParameter<M, true> {
  using type = typename FunctionTraits<M>::Parameter;
};

template <class Member>
struct MemberTraits {
  static_assert(AlwaysFalse<Member>, "a getter or setter is a pointer to a member");
};
template <class C, class M>
struct MemberTraits<M C::*> {
  using Class = C;
  using Type = M;
};

// The value a getter yields and the value a setter takes, without references.
template <class Getter>
using ReadValue = RemoveCvref<typename GetterResult<typename MemberTraits<Getter>::Type>::type>;
template <class Setter>
using WrittenValue = RemoveCvref<typename SetterParameter<typename MemberTraits<Setter>::Type>::type>;

[[noreturn]] void ThrowForeignObject(const TPersistent& object);

// The object as a C, as const as it is given (a TPersistent or a const one).
template <class C, class Object>
auto& As(Object& object) {
  using Target = std::conditional_t<std::is_const_v<Object>, const C, C>;
  auto* target = dynamic_cast<Target*>(&object);
  if (target == nullptr) ThrowForeignObject(object);
  return *target;
}

template <class Getter, class Object>
decltype(auto) Read(Getter getter, Object& object) {
  auto& target = As<typename MemberTraits<Getter>::Class>(object);
  if constexpr (std::is_member_function_pointer_v<Getter>) {
    return (target.*getter)();
  } else {
    return (target.*getter);
  }
}

template <class Setter, class Value>
void Write(Setter setter, TPersistent& object, Value&& value) {
  auto& target = As<typename MemberTraits<Setter>::Class>(object);
  if constexpr (std::is_member_function_pointer_v<Setter>) {
    (target.*setter)(std::forward<Value>(value));
  } else {
    target.*setter = std::forward<Value>(value);
  }
}

template <class T>
struct IsUniquePtr : std::false_type {};
template <class T, class D>
struct IsUniquePtr<std::unique_ptr<T, D>> : std::true_type {};

// The option object an Object property's getter reaches: held by value, by
// pointer or by unique_ptr, or returned by pointer or reference.
template <class Held>
auto* OptionObject(Held&& held) {
  using Bare = RemoveCvref<Held>;
  if constexpr (IsUniquePtr<Bare>::value) {
    return held.get();
  } else if constexpr (std::is_pointer_v<Bare>) {
    return held;
  } else {
    static_assert(std::is_lvalue_reference_v<Held>, "an option object getter must not return a copy");
    return &held;
  }
}
}  // namespace property_detail
/// @endcond

/// The stored default of a scalar property: a value, or NoDefault.
class StoredDefault {
 public:
  /// A default: NoDefault, an ordinal (integer, bool, enumeration or TSet), or a text.
  ///@{
  StoredDefault(NoDefaultTag) noexcept {}
  template <class T, std::enable_if_t<property_detail::Ordinal<T>, int> = 0>
  StoredDefault(T value) : FValue(property_detail::ToOrdinal(value)) {}
  StoredDefault(const char* text) : FValue(std::string(text)) {}
  StoredDefault(std::string_view text) : FValue(std::string(text)) {}
  ///@}

  /// The default as a property value; none for NoDefault.
  const std::optional<PropertyValue>& Value() const noexcept { return FValue; }

 private:
  std::optional<PropertyValue> FValue;
};

class Property {
 public:
  /// What an event property holds: whether a handler is assigned, and the name
  /// of the published method it was bound by.
  struct EventState {
    /// Whether a handler is assigned.
    bool Assigned = false;
    /// The published method the handler was bound by; empty for one bound in code.
    std::string MethodName;
  };
  /// A signed 32-bit integer property, read through get and written through put, or held in one field.
  ///@{

  template <class Get, class Put>
  static Property Integer(std::string_view name, StoredDefault storedDefault, Get get, Put put) {
    return MakeOrdinal(PropertyKind::Integer, name, nullptr, storedDefault, get, put);
  }
  template <class Field>
  static Property Integer(std::string_view name, StoredDefault storedDefault, Field field) {
    return Integer(name, storedDefault, field, field);
  }
  ///@}
  /// An unsigned 16-bit integer property (0 to 65535), through get and put or one field.
  ///@{

  template <class Get, class Put>
  static Property Word(std::string_view name, StoredDefault storedDefault, Get get, Put put) {
    return MakeOrdinal(PropertyKind::Word, name, nullptr, storedDefault, get, put);
  }
  template <class Field>
  static Property Word(std::string_view name, StoredDefault storedDefault, Field field) {
    return Word(name, storedDefault, field, field);
  }
  ///@}
  /// A Boolean property, through get and put or one field; both read and write bool.
  ///@{

  template <class Get, class Put>
  static Property Boolean(std::string_view name, StoredDefault storedDefault, Get get, Put put) {
    static_assert(std::is_same_v<property_detail::ReadValue<Get>, bool> &&
                      std::is_same_v<property_detail::WrittenValue<Put>, bool>,
                  "a Boolean property reads and writes bool");
    return MakeOrdinal(PropertyKind::Boolean, name, nullptr, storedDefault, get, put);
  }
  template <class Field>
  static Property Boolean(std::string_view name, StoredDefault storedDefault, Field field) {
    return Boolean(name, storedDefault, field, field);
  }
  ///@}
  /// A colour property (TColor), written by identifier when it has one; through get and put or one field.
  ///@{

  template <class Get, class Put>
  static Property Color(std::string_view name, StoredDefault storedDefault, Get get, Put put) {
    return MakeOrdinal(PropertyKind::Color, name, nullptr, storedDefault, get, put);
  }
  template <class Field>
  static Property Color(std::string_view name, StoredDefault storedDefault, Field field) {
    return Color(name, storedDefault, field, field);
  }
  ///@}
  /// A property of a one-byte enumeration of type, written by identifier; through get and put or one field.
  ///@{

  template <class Get, class Put>
  static Property Enumeration(std::string_view name, const EnumType& type, StoredDefault storedDefault, Get get,
                              Put put) {
    return MakeOrdinal(PropertyKind::Enumeration, name, &type, storedDefault, get, put);
  }
  template <class Field>
  static Property Enumeration(std::string_view name, const EnumType& type, StoredDefault storedDefault, Field field) {
    return Enumeration(name, type, storedDefault, field, field);
  }
  ///@}
  /// A set of elementType's values (TSet), written as identifiers in brackets; through get and put or one field.
  ///@{

  // A set of elementType's values.
  template <class Get, class Put>
  static Property Set(std::string_view name, const EnumType& elementType, StoredDefault storedDefault, Get get,
                      Put put) {
    return MakeOrdinal(PropertyKind::Set, name, &elementType, storedDefault, get, put);
  }
  template <class Field>
  static Property Set(std::string_view name, const EnumType& elementType, StoredDefault storedDefault, Field field) {
    return Set(name, elementType, storedDefault, field, field);
  }
  ///@}
  /// A text property, through get and put (whose parameter is made from a std::string) or one field.
  ///@{

  template <class Get, class Put>
  static Property String(std::string_view name, StoredDefault storedDefault, Get get, Put put) {
    using Written = property_detail::WrittenValue<Put>;
    StringAccess access{
        [get](const TPersistent& object) { return std::string(property_detail::Read(get, object)); },
        [put](TPersistent& object, const std::string& value) { property_detail::Write(put, object, Written(value)); }};
    return Property(name, PropertyKind::String, nullptr, storedDefault.Value(), std::move(access));
  }
  template <class Field>
  static Property String(std::string_view name, StoredDefault storedDefault, Field field) {
    return String(name, storedDefault, field, field);
  }
  ///@}
  /// An owned option object (by value, pointer or unique_ptr), whose properties are stored as sub-properties.

  // An owned option object, read into in place; it is never replaced.
  template <class Get>
  static Property Object(std::string_view name, Get get) {
    ObjectAccess access{[get](TPersistent& object) -> TPersistent* {
                          return property_detail::OptionObject(property_detail::Read(get, object));
                        },
                        [get](const TPersistent& object) -> const TPersistent* {
                          return property_detail::OptionObject(property_detail::Read(get, object));
                        }};
    return Property(name, PropertyKind::Object, nullptr, std::nullopt, std::move(access));
  }
  /// A reference to a component, stored by name; the setter should ask for a free notification.
  ///@{

  // A reference to a component of the setter's pointer type. The setter should
  // ask for a free notification so the reference cannot outlive the component.
  template <class Get, class Put>
  static Property Component(std::string_view name, Get get, Put put) {
    using Pointer = property_detail::WrittenValue<Put>;
    using Target = std::remove_pointer_t<Pointer>;
    static_assert(std::is_pointer_v<Pointer> && std::is_base_of_v<TComponent, Target>,
                  "a component property holds a pointer to a component class");
    ComponentAccess access{
        [get](const TPersistent& object) -> TComponent* { return property_detail::Read(get, object); },
        [](const TComponent* component) {
          return component == nullptr || dynamic_cast<const Target*>(component) != nullptr;
        },
        [put](TPersistent& object, TComponent* component) {
          property_detail::Write(put, object, dynamic_cast<Target*>(component));
        }};
    return Property(name, PropertyKind::Component, nullptr, std::nullopt, std::move(access));
  }
  template <class Field>
  static Property Component(std::string_view name, Field field) {
    return Component(name, field, field);
  }
  ///@}
  /// An event of the setter's TEvent type, stored by the name of a published method.
  ///@{

  // An event of the setter's TEvent type.
  template <class Get, class Put>
  static Property Event(std::string_view name, Get get, Put put) {
    using EventType = property_detail::WrittenValue<Put>;
    EventAccess access{typeid(EventType),
                       [get](const TPersistent& object) {
                         const auto& event = property_detail::Read(get, object);
                         return EventState{static_cast<bool>(event), event.MethodName()};
                       },
                       [put](TPersistent& object, const PublishedMethod* method, TObject* instance) {
                         if (method == nullptr) {
                           property_detail::Write(put, object, EventType{});
                           return;
                         }
                         std::optional<EventType> event = method->TryBind<EventType>(*instance);
                         if (!event) ThrowSignatureMismatch(object, method->Name());
                         property_detail::Write(put, object, std::move(*event));
                       }};
    return Property(name, PropertyKind::Event, nullptr, std::nullopt, std::move(access));
  }
  template <class Field>
  static Property Event(std::string_view name, Field field) {
    return Event(name, field, field);
  }
  ///@}

  /// The same property, never written to layouts (Name, which the object header holds).
  Property NotStored() &&;

  /// The property's name, as layouts write it.
  const std::string& Name() const noexcept { return FName; }
  /// The property's kind.
  PropertyKind Kind() const noexcept { return FKind; }
  /// The enumeration of an Enumeration property, or the element type of a Set one.
  const EnumType* Type() const noexcept { return FType; }
  /// The stored default of a scalar property; none means always stored.
  const std::optional<PropertyValue>& Default() const noexcept { return FDefault; }
  /// Whether layouts store the property; false after NotStored.
  bool Stored() const noexcept { return FStored; }
  /// Whether the property holds a plain value: every kind but Object, Component and Event.
  bool IsScalar() const noexcept;

  /// Scalar properties. SetValue checks that the value fits the property
  /// (EPropertyError: a Word outside 0..65535, an unknown ordinal...) before
  /// the setter runs.
  ///@{
  PropertyValue GetValue(const TPersistent& object) const;
  void SetValue(TPersistent& object, const PropertyValue& value) const;
  void CheckValue(const TPersistent& object, const PropertyValue& value) const;
  ///@}

  /// Object properties: the option object, which may be null.
  ///@{
  TPersistent* SubObject(TPersistent& object) const;
  const TPersistent* SubObject(const TPersistent& object) const;
  ///@}

  /// Component properties. A component of another class is refused
  /// (EPropertyError); CheckComponent raises that refusal without setting.
  ///@{
  TComponent* GetComponent(const TPersistent& object) const;
  void CheckComponent(const TPersistent& object, const TComponent* component) const;
  void SetComponent(TPersistent& object, TComponent* component) const;
  ///@}

  /// Event properties. BindEvent makes the event run method on instance (the
  /// object that publishes it); a method of another parameter list is refused
  /// (EPropertyError), which CheckMethod raises without binding.
  ///@{
  EventState GetEvent(const TPersistent& object) const;
  void CheckMethod(const TPersistent& object, const PublishedMethod& method) const;
  void BindEvent(TPersistent& object, const PublishedMethod& method, TObject& instance) const;
  void ClearEvent(TPersistent& object) const;
  ///@}

 private:
  struct OrdinalAccess {
    std::function<int64_t(const TPersistent&)> Get;
    std::function<void(TPersistent&, int64_t)> Put;
  };
  struct StringAccess {
    std::function<std::string(const TPersistent&)> Get;
    std::function<void(TPersistent&, const std::string&)> Put;
  };
  struct ObjectAccess {
    std::function<TPersistent*(TPersistent&)> Get;
    std::function<const TPersistent*(const TPersistent&)> GetConst;
  };
  struct ComponentAccess {
    std::function<TComponent*(const TPersistent&)> Get;
    std::function<bool(const TComponent*)> Accepts;
    std::function<void(TPersistent&, TComponent*)> Put;
  };
  struct EventAccess {
    std::type_index Signature;
    std::function<EventState(const TPersistent&)> Get;
    std::function<void(TPersistent&, const PublishedMethod*, TObject*)> Put;
  };
  using Access = std::variant<OrdinalAccess, StringAccess, ObjectAccess, ComponentAccess, EventAccess>;

  template <class Get, class Put>
  static Property MakeOrdinal(PropertyKind kind, std::string_view name, const EnumType* type,
                              const StoredDefault& storedDefault, Get get, Put put) {
    using Read = property_detail::ReadValue<Get>;
    using Written = property_detail::WrittenValue<Put>;
    static_assert(property_detail::Ordinal<Read> && property_detail::Ordinal<Written>,
                  "an ordinal property reads and writes an integer, bool, enumeration or TSet");
    OrdinalAccess access{
        [get](const TPersistent& object) { return property_detail::ToOrdinal(property_detail::Read(get, object)); },
        [put](TPersistent& object, int64_t ordinal) {
          property_detail::Write(put, object, property_detail::FromOrdinal<Written>(ordinal));
        }};
    return Property(name, kind, type, storedDefault.Value(), std::move(access));
  }

  Property(std::string_view name, PropertyKind kind, const EnumType* type, std::optional<PropertyValue> storedDefault,
           Access access);

  // Why value does not fit this property, or nothing when it does.
  std::optional<std::string> ValueProblem(const PropertyValue& value) const;
  [[noreturn]] void ThrowWrongKind(const TPersistent& object, std::string_view operation) const;
  [[noreturn]] static void ThrowSignatureMismatch(const TPersistent& object, std::string_view method);

  std::string FName;
  PropertyKind FKind;
  const EnumType* FType;
  std::optional<PropertyValue> FDefault;
  bool FStored = true;
  Access FAccess;
};

}  // namespace appbar::forms
