/*
 * Turns a dotted path into a property and the object that owns it, then reads or writes that
 * property as layout text. StartOf lets the first name pick a component owned by root.
 * ResolvePropertyPath walks the remaining names table by table, stepping through the sub-object of
 * each Object property on the way. The read and write functions pass the result to the
 * PropertyText conversions, with root as the scope for component and method names.
 */
#include "platform/forms/PropertyPath.h"

#include "platform/forms/Exceptions.h"
#include "platform/forms/Identifiers.h"
#include "platform/forms/PropertyTable.h"
#include "platform/forms/PropertyText.h"

namespace appbar::forms {

namespace {
// Each segment goes through IsValidIdent, empty ones included, so "Docking.Width" yields
// {"Docking", "Width"}. The returned views point into the caller's string and live only as long as
// it does.
std::vector<std::string_view> SplitPath(std::string_view path) {
  std::vector<std::string_view> names;
  for (;;) {
    const size_t dot = path.find('.');
    names.push_back(path.substr(0, dot));
    if (!IsValidIdent(names.back())) throw EPropertyError("invalid property path '%s'", {path});
    if (dot == std::string_view::npos) return names;
    path.remove_prefix(dot + 1);
  }
}

struct RootedPath {
  TPersistent* Start;
  std::string_view Path;
};

// Only a path with a dot can start at a component. "AppBar1.Docking.Width" starts at root's
// component AppBar1 with "Docking.Width" left. "Caption", or a first name under which root owns no
// component, starts at root with the whole path.
RootedPath StartOf(TComponent& root, std::string_view path) {
  const size_t dot = path.find('.');
  if (dot != std::string_view::npos) {
    if (TComponent* component = root.FindComponent(path.substr(0, dot))) return {component, path.substr(dot + 1)};
  }
  return {&root, path};
}
}  // namespace

PropertyLocation ResolvePropertyPath(TPersistent& start, std::string_view path) {
  PropertyLocation location;
  location.Target = &start;
  const std::vector<std::string_view> names = SplitPath(path);
  // PublishedOrder gets one index per name: "Docking.Width" gives the index of Docking in start's
  // table, then that of Width in the docking object's table.
  for (size_t i = 0; i < names.size(); ++i) {
    const PropertyTable& table = location.Target->PublishedProperties();
    const int index = table.IndexOf(names[i]);
    if (index < 0) {
      throw EPropertyError("unknown property '%s' of %s", {names[i], location.Target->ClassName()});
    }
    location.Found = &table[index];
    location.PublishedOrder.push_back(index);
    if (i + 1 == names.size()) break;
    // Every name but the last must lead into an object, so a scalar in the middle of a path stops
    // resolution here.
    if (location.Found->Kind() != PropertyKind::Object) {
      throw EPropertyError("property '%s' of %s has no properties of its own",
                           {location.Found->Name(), location.Target->ClassName()});
    }
    TPersistent* option = location.Found->SubObject(*location.Target);
    if (option == nullptr) {
      throw EPropertyError("property '%s' of %s holds no object",
                           {location.Found->Name(), location.Target->ClassName()});
    }
    location.Target = option;
  }
  return location;
}

void WritePropertyText(TComponent& root, std::string_view path, std::string_view valueText) {
  const RootedPath rooted = StartOf(root, path);
  const PropertyLocation location = ResolvePropertyPath(*rooted.Start, rooted.Path);
  AssignLayoutValue(*location.Found, *location.Target, ParseLayoutValue(valueText), root);
}

std::string ReadPropertyText(TComponent& root, std::string_view path) {
  const RootedPath rooted = StartOf(root, path);
  const PropertyLocation location = ResolvePropertyPath(*rooted.Start, rooted.Path);
  return LayoutValueText(CurrentLayoutValue(*location.Found, *location.Target));
}

}  // namespace appbar::forms
