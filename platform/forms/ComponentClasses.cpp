/*
 * Keeps a registry of component factories keyed by class name, held as a plain list. Lookup
 * compares names with SameText and returns the first match.
 */
#include "platform/forms/ComponentClasses.h"

#include "platform/forms/Exceptions.h"
#include "platform/forms/Identifiers.h"

namespace appbar::forms {

void TComponentClasses::Register(std::string_view className, TComponentFactory factory) {
  if (!IsValidIdent(className) || factory == nullptr) {
    throw EFilerError("cannot register class '%s' without a valid name and a factory", {className});
  }
  // Registering the same factory again does nothing. Names that differ only in case count as the
  // same name.
  if (const TComponentFactory registered = Find(className)) {
    if (registered == factory) return;
    throw EFilerError("A class named %s already exists", {className});
  }
  FEntries.push_back({std::string(className), factory});
}

TComponentFactory TComponentClasses::Find(std::string_view className) const noexcept {
  for (const Entry& entry : FEntries) {
    if (SameText(entry.ClassName, className)) return entry.Factory;
  }
  return nullptr;
}

}  // namespace appbar::forms
