/*
 * Builds method tables, optionally starting from a parent's methods, and finds methods by name
 * with SameText.
 */
#include "platform/forms/PublishedMethods.h"

#include "platform/forms/Identifiers.h"

namespace appbar::forms {

MethodTable::MethodTable(std::initializer_list<PublishedMethod> methods) {
  for (const PublishedMethod& method : methods) Add(method);
}

MethodTable::MethodTable(const MethodTable& inherited, std::initializer_list<PublishedMethod> methods)
    : FMethods(inherited.FMethods) {
  for (const PublishedMethod& method : methods) Add(method);
}

const PublishedMethod* MethodTable::Find(std::string_view name) const noexcept {
  for (const PublishedMethod& method : FMethods) {
    if (SameText(method.Name(), name)) return &method;
  }
  return nullptr;
}

// A method whose name matches one already present overwrites it in place and keeps its position. A
// name given twice in one list therefore keeps the last, where property tables throw.
void MethodTable::Add(const PublishedMethod& method) {
  for (PublishedMethod& existing : FMethods) {
    if (SameText(existing.Name(), method.Name())) {
      existing = method;
      return;
    }
  }
  FMethods.push_back(method);
}

}  // namespace appbar::forms
