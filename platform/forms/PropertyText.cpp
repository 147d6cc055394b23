/*
 * Converts between layout values and published property values in both directions.
 * AssignLayoutValue routes by property kind. Component references and event handlers are looked up
 * by name in root. Every other kind goes through ConvertScalar and the property's own check before
 * its setter. CurrentLayoutValue does the reverse through the getters, and HoldsStoredDefault
 * tells the writer which properties it may omit.
 */
#include "platform/forms/PropertyText.h"

#include <limits>

#include "platform/forms/Colors.h"
#include "platform/forms/Identifiers.h"

namespace appbar::forms {

namespace {
[[noreturn]] void ThrowMismatch(const Property& property, const TPersistent& target, std::string_view expected,
                                const LayoutValue& value) {
  throw EPropertyError("property '%s' of %s takes %s, not %s",
                       {property.Name(), target.ClassName(), expected, LayoutValueText(value)});
}

[[noreturn]] void ThrowUnknownIdentifier(const Property& property, const TPersistent& target,
                                         std::string_view identifier) {
  throw EPropertyError("unknown identifier '%s' for property '%s' of %s",
                       {identifier, property.Name(), target.ClassName()});
}

// Returns null for any layout value other than an identifier; the pointer refers into value.
const std::string* IdentifierOf(const LayoutValue& value) {
  const auto* identifier = std::get_if<LayoutIdentifier>(&value);
  return identifier == nullptr ? nullptr : &identifier->Name;
}

// Accepts nil only as an identifier, compared with SameText, so the string 'nil' does not count as
// nil.
bool IsNil(const LayoutValue& value) {
  const std::string* identifier = IdentifierOf(value);
  return identifier != nullptr && SameText(*identifier, "nil");
}

// A number must lie in [0, Count) of the property's type, and an identifier is looked up with
// OrdinalOf. For a type of three values, 2 passes and 3 throws.
int64_t EnumerationOrdinal(const Property& property, const TPersistent& target,
                           const std::variant<int64_t, LayoutIdentifier>& element) {
  if (const auto* ordinal = std::get_if<int64_t>(&element)) {
    if (*ordinal < 0 || *ordinal >= property.Type()->Count()) {
      throw EPropertyError("invalid value for property '%s' of %s: %d is no value of %s",
                           {property.Name(), target.ClassName(), *ordinal, property.Type()->Name()});
    }
    return *ordinal;
  }
  const std::string& identifier = std::get<LayoutIdentifier>(element).Name;
  if (const auto ordinal = property.Type()->OrdinalOf(identifier)) return *ordinal;
  ThrowUnknownIdentifier(property, target, identifier);
}

// An empty identifier from the type means the ordinal has no name, which is reported instead of
// writing an empty identifier.
std::string_view EnumerationIdentifier(const Property& property, const TPersistent& target, int64_t ordinal) {
  const std::string_view identifier = property.Type()->Identifier(ordinal);
  if (identifier.empty()) {
    throw EPropertyError("property '%s' of %s holds %d, which is no value of %s",
                         {property.Name(), target.ClassName(), ordinal, property.Type()->Name()});
  }
  return identifier;
}

// Each case either returns or ends in a [[noreturn]] throw, so no case falls into the next.
// Integer and Word accept any number here, and ScalarFromLayout then hands the result to
// CheckValue.
PropertyValue ConvertScalar(const Property& property, const TPersistent& target, const LayoutValue& value) {
  const auto* number = std::get_if<int64_t>(&value);
  const std::string* identifier = IdentifierOf(value);
  switch (property.Kind()) {
    case PropertyKind::Integer:
    case PropertyKind::Word:
      if (number == nullptr) ThrowMismatch(property, target, "an integer", value);
      return *number;
    case PropertyKind::Boolean:
      if (identifier != nullptr && SameText(*identifier, "True")) return int64_t{1};
      if (identifier != nullptr && SameText(*identifier, "False")) return int64_t{0};
      ThrowMismatch(property, target, "True or False", value);
    case PropertyKind::String:
      if (const auto* text = std::get_if<std::string>(&value)) return *text;
      ThrowMismatch(property, target, "a string", value);
    case PropertyKind::Enumeration:
      // An enumeration accepts its ordinal number or its identifier, and both go through the same
      // range check or lookup.
      if (number != nullptr) return EnumerationOrdinal(property, target, *number);
      if (identifier != nullptr) return EnumerationOrdinal(property, target, LayoutIdentifier{*identifier});
      ThrowMismatch(property, target, FormatText("a value of %s", {property.Type()->Name()}), value);
    case PropertyKind::Set: {
      const auto* set = std::get_if<LayoutSet>(&value);
      if (set == nullptr) ThrowMismatch(property, target, FormatText("a set of %s", {property.Type()->Name()}), value);
      int64_t mask = 0;
      // Each element sets the bit of its ordinal. Elements of ordinals 0 and 2 give mask 5, a
      // repeated element changes nothing, and an empty set gives 0.
      for (const auto& element : set->Elements) mask |= int64_t{1} << EnumerationOrdinal(property, target, element);
      return mask;
    }
    case PropertyKind::Color:
      if (identifier != nullptr) {
        // A known colour identifier is stored as its number, while an unknown one throws instead
        // of reaching the number checks.
        if (const auto color = IdentToColor(*identifier)) return int64_t{*color};
        ThrowUnknownIdentifier(property, target, *identifier);
      }
      // Colours are 32-bit patterns: accept them written unsigned too.
      if (number != nullptr && *number > std::numeric_limits<int32_t>::max() &&
          *number <= std::numeric_limits<uint32_t>::max()) {
        // For example, 4294967295 (0xFFFFFFFF) becomes -1, the same 32-bit pattern; smaller
        // numbers are returned unchanged below.
        return int64_t{static_cast<int32_t>(static_cast<uint32_t>(*number))};
      }
      if (number != nullptr) return *number;
      ThrowMismatch(property, target, "a colour", value);
    case PropertyKind::Object:
      throw EPropertyError("property '%s' of %s is an object: set its own properties, as in %s.<property>",
                           {property.Name(), target.ClassName(), property.Name()});
    // Component and Event properties land here: their values are names resolved against root,
    // which this converter does not receive.
    default: ThrowMismatch(property, target, "a component or method name", value);
  }
}
}  // namespace

PropertyValue ScalarFromLayout(const Property& property, const TPersistent& target, const LayoutValue& value) {
  PropertyValue converted = ConvertScalar(property, target, value);
  // CheckValue sees the converted value before it is returned, so a value that fits the kind can
  // still be refused.
  property.CheckValue(target, converted);
  return converted;
}

TComponent* ReferenceFromLayout(const Property& property, const TPersistent& target, const LayoutValue& value,
                                TComponent& root) {
  // The checks run in this order: kind, identifier, nil, lookup, CheckComponent. A string value is
  // therefore refused even when it reads nil.
  if (property.Kind() != PropertyKind::Component) ThrowMismatch(property, target, "a plain value", value);
  const std::string* name = IdentifierOf(value);
  if (name == nullptr) ThrowMismatch(property, target, "a component name", value);
  if (IsNil(value)) return nullptr;
  // A named root can be referred to by its own name; any other name is looked up among root's
  // components.
  TComponent* component = !root.Name().empty() && SameText(root.Name(), *name) ? &root : root.FindComponent(*name);
  if (component == nullptr) {
    throw EPropertyError("unknown component '%s' for property '%s' of %s",
                         {*name, property.Name(), target.ClassName()});
  }
  property.CheckComponent(target, component);
  return component;
}

const PublishedMethod* MethodFromLayout(const Property& property, const TPersistent& target, const LayoutValue& value,
                                        const TComponent& root) {
  if (property.Kind() != PropertyKind::Event) ThrowMismatch(property, target, "a plain value", value);
  const std::string* name = IdentifierOf(value);
  if (name == nullptr) ThrowMismatch(property, target, "a method name", value);
  if (IsNil(value)) return nullptr;
  // Only root's published methods are searched, whatever object owns the event.
  const PublishedMethod* method = root.PublishedMethods().Find(*name);
  if (method == nullptr) {
    throw EPropertyError("unknown method '%s' of %s for event '%s' of %s",
                         {*name, root.ClassName(), property.Name(), target.ClassName()});
  }
  property.CheckMethod(target, *method);
  return method;
}

// Nil stores nullptr in a component property and clears an event. A resolved method is bound
// through BindEvent with root passed along.
void AssignLayoutValue(const Property& property, TPersistent& target, const LayoutValue& value, TComponent& root) {
  switch (property.Kind()) {
    case PropertyKind::Component:
      property.SetComponent(target, ReferenceFromLayout(property, target, value, root));
      return;
    case PropertyKind::Event:
      if (const PublishedMethod* method = MethodFromLayout(property, target, value, root)) {
        property.BindEvent(target, *method, root);
      } else {
        property.ClearEvent(target);
      }
      return;
    default: property.SetValue(target, ScalarFromLayout(property, target, value));
  }
}

// The std::get calls expect strings as std::string and the other kinds as int64_t; a getter
// returning another alternative would throw std::bad_variant_access.
LayoutValue CurrentLayoutValue(const Property& property, const TPersistent& target) {
  switch (property.Kind()) {
    case PropertyKind::String: return std::get<std::string>(property.GetValue(target));
    case PropertyKind::Integer:
    case PropertyKind::Word: return std::get<int64_t>(property.GetValue(target));
    case PropertyKind::Boolean:
      return LayoutIdentifier{std::get<int64_t>(property.GetValue(target)) != 0 ? "True" : "False"};
    case PropertyKind::Enumeration:
      return LayoutIdentifier{
          std::string(EnumerationIdentifier(property, target, std::get<int64_t>(property.GetValue(target))))};
    case PropertyKind::Set: {
      // Only bits 0 to 7 are turned back into identifiers, each through EnumerationIdentifier, so
      // mask 5 gives the set of ordinals 0 and 2.
      const int64_t mask = std::get<int64_t>(property.GetValue(target));
      LayoutSet set;
      for (int64_t ordinal = 0; ordinal < 8; ++ordinal) {
        if ((mask & (int64_t{1} << ordinal)) != 0) {
          set.Elements.emplace_back(LayoutIdentifier{std::string(EnumerationIdentifier(property, target, ordinal))});
        }
      }
      return set;
    }
    case PropertyKind::Color: {
      const auto color = static_cast<TColor>(std::get<int64_t>(property.GetValue(target)));
      // A colour with a name is written as that identifier; any other colour is written as its
      // signed number, so 0xFFFFFFFF reads back as -1.
      if (const std::string_view name = ColorToIdent(color); !name.empty()) return LayoutIdentifier{std::string(name)};
      return int64_t{color};
    }
    case PropertyKind::Component: {
      const TComponent* component = property.GetComponent(target);
      if (component == nullptr) return LayoutIdentifier{"nil"};
      // An unnamed component cannot be written, because a layout refers to components only by
      // name.
      if (component->Name().empty()) {
        throw EPropertyError("property '%s' of %s refers to a component of class %s that has no name",
                             {property.Name(), target.ClassName(), component->ClassName()});
      }
      return LayoutIdentifier{component->Name()};
    }
    case PropertyKind::Event: {
      Property::EventState event = property.GetEvent(target);
      if (!event.Assigned) return LayoutIdentifier{"nil"};
      // An assigned handler without a method name cannot be written back as a name, so it throws
      // rather than being written as nil.
      if (event.MethodName.empty()) {
        throw EPropertyError("event '%s' of %s has a handler that was not bound by a published method name",
                             {property.Name(), target.ClassName()});
      }
      return LayoutIdentifier{std::move(event.MethodName)};
    }
    case PropertyKind::Object: break;
  }
  throw EPropertyError("property '%s' of %s is an object and has no value of its own",
                       {property.Name(), target.ClassName()});
}

// Object properties are never omitted. A scalar counts as default only when it declares a default
// and its current value equals it.
bool HoldsStoredDefault(const Property& property, const TPersistent& target) {
  switch (property.Kind()) {
    case PropertyKind::Object: return false;
    case PropertyKind::Component: return property.GetComponent(target) == nullptr;
    case PropertyKind::Event: return !property.GetEvent(target).Assigned;
    default: return property.Default().has_value() && property.GetValue(target) == *property.Default();
  }
}

}  // namespace appbar::forms
