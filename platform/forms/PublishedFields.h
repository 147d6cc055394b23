/// @file
/// Published fields: the members of a form class that point at the components
/// its stored layout creates, bound by component name once the layout is read.
/// A class declares them in one table next to the class:
/// @code
///   static const FieldTable& Fields() {
///     static const FieldTable table{TForm::Fields(), {
///         PublishedField("AlwaysOnTopCheck", &TForm1::AlwaysOnTopCheck), ...}};
///     return table;
///   }
/// @endcode
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/forms/ArrayView.h"
#include "platform/forms/Component.h"

namespace appbar::forms {

/// A published field: its name, and how to point it at a component or clear it.
class PublishedField {
  /// Publishes `field` of class C, a pointer to a component of class T, under `name`.
 public:
  template <class C, class T,
            std::enable_if_t<std::is_base_of_v<TComponent, T> &&
                                 std::is_convertible_v<const volatile T*, const volatile TComponent*>,
                             int> = 0>
  PublishedField(std::string_view name, T* C::*field)
      : FName(name),
        FBind([field](TObject& root, TComponent* component) {
          auto* target = dynamic_cast<T*>(component);
          if (component != nullptr && target == nullptr) return false;
          dynamic_cast<C&>(root).*field = target;
          return true;
        }),
        FForget([field](TObject& root, const TComponent* component) {
          auto& holder = dynamic_cast<C&>(root);
          if (holder.*field == component) holder.*field = nullptr;
        }) {}

  /// The field's name, which is the name of the component it points at.
  const std::string& Name() const noexcept { return FName; }
  /// Points root's field at component (null clears it); false, with the field
  /// untouched, when the component is not of the field's class.
  bool Bind(TObject& root, TComponent* component) const { return FBind(root, component); }
  /// Clears root's field when it points at component.
  void Forget(TObject& root, const TComponent* component) const { FForget(root, component); }

 private:
  std::string FName;
  std::function<bool(TObject&, TComponent*)> FBind;
  std::function<void(TObject&, const TComponent*)> FForget;
};

/// The published fields of a class, the inherited ones first.
class FieldTable {
 public:
  /// A table of a class without a parent's fields.
  FieldTable(std::initializer_list<PublishedField> fields = {}) : FFields(fields) {}
  /// The parent's table followed by the class's own fields.
  FieldTable(const FieldTable& inherited, std::initializer_list<PublishedField> fields) : FFields(inherited.FFields) {
    FFields.insert(FFields.end(), fields.begin(), fields.end());
  }
  /// The fields in table order.

  ArrayView<const PublishedField> Fields() const noexcept { return FFields; }

 private:
  std::vector<PublishedField> FFields;
};

}  // namespace appbar::forms
