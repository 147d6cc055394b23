#include "platform/forms/Property.h"

#include <limits>

namespace appbar::forms {

namespace property_detail {
void ThrowForeignObject(const TPersistent& object) {
  throw EPropertyError("a published property was applied to an object of class %s, which does not have it",
                       {object.ClassName()});
}
}  // namespace property_detail

namespace {
std::string RangeProblem(int64_t value, int64_t lowest, int64_t highest) {
  if (value >= lowest && value <= highest) return {};
  return FormatText("%d is out of range %d..%d", {value, lowest, highest});
}
}  // namespace

Property::Property(std::string_view name, PropertyKind kind, const EnumType* type,
                   std::optional<PropertyValue> storedDefault, Access access)
    : FName(name), FKind(kind), FType(type), FDefault(std::move(storedDefault)), FAccess(std::move(access)) {
  // Tables are built once, at first use; a faulty declaration fails there.
  if ((kind == PropertyKind::Enumeration && (type == nullptr || type->Count() < 1 || type->Count() > 256)) ||
      (kind == PropertyKind::Set && (type == nullptr || type->Count() < 1 || type->Count() > 8))) {
    throw EPropertyError("property '%s' needs an enumeration of 1 to %d values",
                         {FName, kind == PropertyKind::Set ? 8 : 256});
  }
  if (FDefault) {
    if (auto problem = ValueProblem(*FDefault)) {
      throw EPropertyError("stored default of property '%s' does not fit it: %s", {FName, *problem});
    }
  }
}

Property Property::NotStored() && {
  FStored = false;
  return std::move(*this);
}

bool Property::IsScalar() const noexcept {
  return FKind != PropertyKind::Object && FKind != PropertyKind::Component && FKind != PropertyKind::Event;
}

std::optional<std::string> Property::ValueProblem(const PropertyValue& value) const {
  if (FKind == PropertyKind::String) {
    if (!std::holds_alternative<std::string>(value)) return "a string is expected";
    return std::nullopt;
  }
  if (!std::holds_alternative<int64_t>(value)) return "a string does not fit";
  const int64_t ordinal = std::get<int64_t>(value);
  std::string problem;
  switch (FKind) {
    case PropertyKind::Integer:
    case PropertyKind::Color:
      problem = RangeProblem(ordinal, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
      break;
    case PropertyKind::Word: problem = RangeProblem(ordinal, 0, std::numeric_limits<uint16_t>::max()); break;
    case PropertyKind::Boolean: problem = RangeProblem(ordinal, 0, 1); break;
    case PropertyKind::Enumeration:
      if (ordinal < 0 || ordinal >= FType->Count()) {
        problem = FormatText("%d is no value of %s", {ordinal, FType->Name()});
      }
      break;
    case PropertyKind::Set:
      if (ordinal < 0 || ordinal >= (int64_t{1} << FType->Count())) {
        problem = FormatText("%d is no set of %s", {ordinal, FType->Name()});
      }
      break;
    default: return "the property holds no plain value";
  }
  if (problem.empty()) return std::nullopt;
  return problem;
}

void Property::ThrowWrongKind(const TPersistent& object, std::string_view operation) const {
  throw EPropertyError("property '%s' of %s cannot be used to %s", {FName, object.ClassName(), operation});
}

void Property::ThrowSignatureMismatch(const TPersistent& object, std::string_view method) {
  throw EPropertyError("method '%s' does not match the parameters of an event of %s", {method, object.ClassName()});
}

PropertyValue Property::GetValue(const TPersistent& object) const {
  if (const auto* access = std::get_if<OrdinalAccess>(&FAccess)) return access->Get(object);
  if (const auto* access = std::get_if<StringAccess>(&FAccess)) return access->Get(object);
  ThrowWrongKind(object, "read a plain value");
}

void Property::CheckValue(const TPersistent& object, const PropertyValue& value) const {
  if (!IsScalar()) ThrowWrongKind(object, "hold a plain value");
  if (auto problem = ValueProblem(value)) {
    throw EPropertyError("invalid value for property '%s' of %s: %s", {FName, object.ClassName(), *problem});
  }
}

void Property::SetValue(TPersistent& object, const PropertyValue& value) const {
  CheckValue(object, value);
  if (const auto* access = std::get_if<OrdinalAccess>(&FAccess)) {
    access->Put(object, std::get<int64_t>(value));
  } else {
    std::get<StringAccess>(FAccess).Put(object, std::get<std::string>(value));
  }
}

TPersistent* Property::SubObject(TPersistent& object) const {
  if (const auto* access = std::get_if<ObjectAccess>(&FAccess)) return access->Get(object);
  ThrowWrongKind(object, "reach an option object");
}

const TPersistent* Property::SubObject(const TPersistent& object) const {
  if (const auto* access = std::get_if<ObjectAccess>(&FAccess)) return access->GetConst(object);
  ThrowWrongKind(object, "reach an option object");
}

TComponent* Property::GetComponent(const TPersistent& object) const {
  if (const auto* access = std::get_if<ComponentAccess>(&FAccess)) return access->Get(object);
  ThrowWrongKind(object, "refer to a component");
}

void Property::CheckComponent(const TPersistent& object, const TComponent* component) const {
  const auto* access = std::get_if<ComponentAccess>(&FAccess);
  if (access == nullptr) ThrowWrongKind(object, "refer to a component");
  if (!access->Accepts(component)) {
    throw EPropertyError("component '%s' of class %s does not fit property '%s' of %s",
                         {component->Name(), component->ClassName(), FName, object.ClassName()});
  }
}

void Property::SetComponent(TPersistent& object, TComponent* component) const {
  CheckComponent(object, component);
  std::get<ComponentAccess>(FAccess).Put(object, component);
}

Property::EventState Property::GetEvent(const TPersistent& object) const {
  if (const auto* access = std::get_if<EventAccess>(&FAccess)) return access->Get(object);
  ThrowWrongKind(object, "hold an event");
}

void Property::CheckMethod(const TPersistent& object, const PublishedMethod& method) const {
  const auto* access = std::get_if<EventAccess>(&FAccess);
  if (access == nullptr) ThrowWrongKind(object, "hold an event");
  if (access->Signature != method.Signature()) {
    throw EPropertyError("method '%s' does not match the parameters of event '%s' of %s",
                         {method.Name(), FName, object.ClassName()});
  }
}

void Property::BindEvent(TPersistent& object, const PublishedMethod& method, TObject& instance) const {
  CheckMethod(object, method);
  std::get<EventAccess>(FAccess).Put(object, &method, &instance);
}

void Property::ClearEvent(TPersistent& object) const {
  const auto* access = std::get_if<EventAccess>(&FAccess);
  if (access == nullptr) ThrowWrongKind(object, "hold an event");
  access->Put(object, nullptr, nullptr);
}

}  // namespace appbar::forms
