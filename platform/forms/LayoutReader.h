/// @file
/// Reads a stored layout into an existing root component (a form reads its own
/// while it is being constructed, from its most derived constructor so that the
/// root's class, properties and methods are its own):
/// @code
///   ReadLayout(*this, layoutText, classes);
/// @endcode
/// In order: the root (whose class name must be the layout's) and each object
/// created for the layout are put in the loading and reading state; each object
/// is created with the root as owner, named, handed its container in the layout
/// (SetParentComponent) and given its stored properties in published order
/// through their setters. After every object has its state, component references
/// are resolved by name and then events bound to the root's published methods,
/// so applying a layout runs no handler. Last, reading ends and every component
/// read, root first, gets Loaded once, which ends loading.
/// Any failure is an exception; a fault in the layout is an EReadError naming
/// the line. On failure the components created so far are freed and the root
/// leaves the loading and reading state.
#pragma once

#include <string_view>
#include <vector>

#include "platform/forms/Component.h"
#include "platform/forms/ComponentClasses.h"
#include "platform/forms/LayoutSyntax.h"
#include "platform/forms/Property.h"

namespace appbar::forms {

/// How ReadLayout reads: for run time, or in design mode, where the root and every component it
/// creates are in design mode.
enum class LayoutMode : uint8_t {
  Run,
  Design,  // the root, and so every component created, is in design mode
};

/// Reads a layout into root as described above, creating its objects' components from classes.
void ReadLayout(TComponent& root, std::string_view text, const TComponentClasses& classes,
                LayoutMode mode = LayoutMode::Run);

/// One reading of a layout; ReadLayout runs it.
class LayoutReader {
 private:
  friend void ReadLayout(TComponent&, std::string_view, const TComponentClasses&, LayoutMode);

  LayoutReader(TComponent& root, const TComponentClasses& classes) : FRoot(root), FClasses(classes) {}
  void Read(std::string_view text, LayoutMode mode);

  // A reference or an event, applied once every object has its state.
  struct Deferred {
    TPersistent* Target;
    const Property* Found;
    const LayoutProperty* Stored;
  };

  void ReadAll(const LayoutObject& layout, LayoutMode mode);
  void ApplyProperties(TComponent& component, const LayoutObject& layout);
  void CreateChild(TComponent& container, const LayoutObject& layout);
  void ResolveReferences();
  void BindEvents();
  void Undo(bool wasDesigning) noexcept;

  TComponent& FRoot;
  const TComponentClasses& FClasses;
  std::vector<TComponent*> FCreated;
  std::vector<TComponent*> FRead;
  std::vector<Deferred> FReferences;
  std::vector<Deferred> FEvents;
};

}  // namespace appbar::forms
