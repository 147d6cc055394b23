/*
 * Loads a stored layout into a root component. The whole text is parsed before anything changes,
 * and the root's class must match the layout's. Names and plain properties are set in published
 * order, then children are created and filled recursively. Component references and event bindings
 * wait until every component exists; then csReading is cleared and Loaded is called on each
 * component read. Any exception frees the components created so far, restores the root's state
 * flags and is thrown again.
 */
#include "platform/forms/LayoutReader.h"

#include <algorithm>

#include "platform/forms/Exceptions.h"
#include "platform/forms/Identifiers.h"
#include "platform/forms/PropertyPath.h"
#include "platform/forms/PropertyText.h"

namespace appbar::forms {

namespace {
// A lower-level error is raised again as an EReadError prefixed with its line in the text.
[[noreturn]] void ThrowAtLine(int line, const Exception& error) {
  throw EReadError("line %d: %s", {line, error.Message()});
}
}  // namespace

void ReadLayout(TComponent& root, std::string_view text, const TComponentClasses& classes, LayoutMode mode) {
  LayoutReader(root, classes).Read(text, mode);
}

void LayoutReader::Read(std::string_view text, LayoutMode mode) {
  // A syntax error leaves everything untouched.
  const LayoutObject layout = ParseLayout(text);
  if (!SameText(layout.ClassName, FRoot.ClassName())) {
    throw EReadError("line %d: the layout is of class %s, not %s", {layout.Line, layout.ClassName, FRoot.ClassName()});
  }
  // Kept so Undo turns design mode off only if this read turned it on.
  const bool wasDesigning = FRoot.ComponentState().Contains(TComponentStateFlag::csDesigning);
  try {
    ReadAll(layout, mode);
  } catch (...) {
    Undo(wasDesigning);
    throw;
  }
}

void LayoutReader::ReadAll(const LayoutObject& layout, LayoutMode mode) {
  if (mode == LayoutMode::Design) FRoot.SetDesigning(true);
  FRoot.Include(TComponentStateFlag::csLoading);
  FRoot.Include(TComponentStateFlag::csReading);
  // The root is listed like each child, so it too has csReading cleared and receives Loaded.
  FRead.push_back(&FRoot);
  try {
    FRoot.SetName(layout.Name);
  } catch (const EComponentError& error) {
    ThrowAtLine(layout.Line, error);
  }
  ApplyProperties(FRoot, layout);
  // Deferred to this point so a reference can name a component declared later in the text.
  ResolveReferences();
  BindEvents();
  // Two passes: every component stops reading before any Loaded runs, so no Loaded sees another
  // component still marked as reading.
  for (TComponent* component : FRead) component->Exclude(TComponentStateFlag::csReading);
  for (TComponent* component : FRead) component->Loaded();
}

void LayoutReader::ApplyProperties(TComponent& component, const LayoutObject& layout) {
  struct Located {
    PropertyLocation Location;
    const LayoutProperty* Stored;
  };
  std::vector<Located> located;
  located.reserve(layout.Properties.size());
  for (const LayoutProperty& stored : layout.Properties) {
    try {
      // Every path is resolved before any value is set, so an unknown property fails before any
      // setter of this component runs.
      located.push_back({ResolvePropertyPath(component, stored.Path), &stored});
    } catch (const EPropertyError& error) {
      ThrowAtLine(stored.Line, error);
    }
  }
  // Published order, whatever the order of the text.
  std::stable_sort(located.begin(), located.end(), [](const Located& a, const Located& b) {
    return a.Location.PublishedOrder < b.Location.PublishedOrder;
  });
  for (size_t i = 1; i < located.size(); ++i) {
    if (located[i].Location.PublishedOrder == located[i - 1].Location.PublishedOrder) {
      const LayoutProperty& repeated =
          *std::max(located[i].Stored, located[i - 1].Stored, [](auto* a, auto* b) { return a->Line < b->Line; });
      throw EReadError("line %d: property '%s' of %s is given twice", {repeated.Line, repeated.Path, component.Name()});
    }
  }
  for (const Located& entry : located) {
    const Property& property = *entry.Location.Found;
    TPersistent& target = *entry.Location.Target;
    // References and events are collected here and applied once every component has been created.
    if (property.Kind() == PropertyKind::Component) {
      FReferences.push_back({&target, &property, entry.Stored});
    } else if (property.Kind() == PropertyKind::Event) {
      FEvents.push_back({&target, &property, entry.Stored});
    } else {
      PropertyValue value;
      try {
        value = ScalarFromLayout(property, target, entry.Stored->Value);
      } catch (const EPropertyError& error) {
        ThrowAtLine(entry.Stored->Line, error);
      }
      // What the setter itself raises passes unchanged.
      property.SetValue(target, value);
    }
  }
  // A component's children are created only after its own properties are set.
  for (const LayoutObject& child : layout.Children) CreateChild(component, child);
}

void LayoutReader::CreateChild(TComponent& container, const LayoutObject& layout) {
  const TComponentFactory factory = FClasses.Find(layout.ClassName);
  if (factory == nullptr) throw EReadError("line %d: unknown class '%s'", {layout.Line, layout.ClassName});
  // A name must be free among all components the root owns, and must not be the root's own name,
  // whatever the nesting.
  if (FRoot.FindComponent(layout.Name) != nullptr || SameText(FRoot.Name(), layout.Name)) {
    throw EReadError("line %d: A component named %s already exists", {layout.Line, layout.Name});
  }
  // The root owns every created component; the enclosing one becomes its parent below.
  TComponent* component = factory(&FRoot);
  if (component == nullptr) throw EReadError("line %d: class %s created nothing", {layout.Line, layout.ClassName});
  // Recorded before the checks that follow, so Undo also frees a component whose class turns out
  // wrong.
  FCreated.push_back(component);
  FRead.push_back(component);
  if (!SameText(component->ClassName(), layout.ClassName)) {
    throw EReadError("line %d: class %s is registered with a factory that creates %s",
                     {layout.Line, layout.ClassName, component->ClassName()});
  }
  component->Include(TComponentStateFlag::csLoading);
  component->Include(TComponentStateFlag::csReading);
  try {
    component->SetName(layout.Name);
  } catch (const EComponentError& error) {
    ThrowAtLine(layout.Line, error);
  }
  component->SetParentComponent(&container);
  ApplyProperties(*component, layout);
}

void LayoutReader::ResolveReferences() {
  for (const Deferred& reference : FReferences) {
    TComponent* component = nullptr;
    try {
      component = ReferenceFromLayout(*reference.Found, *reference.Target, reference.Stored->Value, FRoot);
    } catch (const EPropertyError& error) {
      ThrowAtLine(reference.Stored->Line, error);
    }
    reference.Found->SetComponent(*reference.Target, component);
  }
}

void LayoutReader::BindEvents() {
  for (const Deferred& event : FEvents) {
    const PublishedMethod* method = nullptr;
    try {
      method = MethodFromLayout(*event.Found, *event.Target, event.Stored->Value, FRoot);
    } catch (const EPropertyError& error) {
      ThrowAtLine(event.Stored->Line, error);
    }
    // A layout value that names no method leaves the event cleared.
    if (method == nullptr) {
      event.Found->ClearEvent(*event.Target);
    } else {
      event.Found->BindEvent(*event.Target, *method, FRoot);
    }
  }
}

void LayoutReader::Undo(bool wasDesigning) noexcept {
  // Last created first, as an owner frees them; skip any that a setter or an
  // after-load notification has already freed or handed elsewhere.
  for (auto created = FCreated.rbegin(); created != FCreated.rend(); ++created) {
    // Freed only while the root still owns it, which skips any already freed or given another
    // owner.
    const int count = FRoot.ComponentCount();
    for (int i = 0; i < count; ++i) {
      if (FRoot.Components(i) == *created) {
        delete *created;
        break;
      }
    }
  }
  FRoot.Exclude(TComponentStateFlag::csReading);
  FRoot.Exclude(TComponentStateFlag::csLoading);
  // A root that was designing before the read stays so.
  if (!wasDesigning) FRoot.SetDesigning(false);
}

}  // namespace appbar::forms
