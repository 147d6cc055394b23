/*
 * Produces the layout text of a root component by walking the components it owns as a tree of
 * containers. Write first checks that the root and every owned component have names. WriteObject
 * then writes an object's stored properties and recurses into each owned component whose container
 * is that object, counting them in FWritten; a count below ComponentCount means some component was
 * never reached. Properties of option objects are flattened into dotted paths, and a property
 * error becomes an EWriteError naming the component and the path.
 */
#include "platform/forms/LayoutWriter.h"

#include <algorithm>
#include <vector>

#include "platform/forms/Exceptions.h"
#include "platform/forms/PropertyTable.h"
#include "platform/forms/PropertyText.h"

namespace appbar::forms {

namespace {
class Writer {
 public:
  explicit Writer(const TComponent& root) : FRoot(root) {}

  std::string Write() {
    if (FRoot.Name().empty()) throw EWriteError("the root component of class %s has no name", {FRoot.ClassName()});
    for (int i = 0; i < FRoot.ComponentCount(); ++i) {
      const TComponent* component = FRoot.Components(i);
      if (component->Name().empty()) {
        throw EWriteError("a component of class %s owned by %s has no name", {component->ClassName(), FRoot.Name()});
      }
    }
    WriteObject(FRoot, 0);
    // A component whose parent component is neither the root nor another component the root owns
    // is never reached by the walk, so it is missing from the count.
    if (FWritten != FRoot.ComponentCount()) {
      throw EWriteError("some components of %s have a parent component outside the layout", {FRoot.Name()});
    }
    return std::move(FText);
  }

 private:
  // The object a component is written inside.
  const TComponent* ContainerOf(const TComponent& component) const {
    const TComponent* parent = component.GetParentComponent();
    // A component with no parent component is written directly inside the root's object.
    return parent == nullptr ? &FRoot : parent;
  }

  void WriteObject(const TComponent& component, int depth) {
    Line(depth, "object " + component.Name() + ": " + std::string(component.ClassName()));
    WriteProperties(component, component, "", depth + 1);
    // Scanning all of the root's components for each object keeps children in creation order. The
    // check against the component itself stops one that names itself as container from recursing
    // forever.
    for (int i = 0; i < FRoot.ComponentCount(); ++i) {
      const TComponent* child = FRoot.Components(i);
      if (child != &component && ContainerOf(*child) == &component) {
        ++FWritten;
        WriteObject(*child, depth + 1);
      }
    }
    Line(depth, "end");
  }

  void WriteProperties(const TComponent& component, const TPersistent& object, const std::string& prefix, int depth) {
    for (const Property& property : object.PublishedProperties()) {
      if (!property.Stored()) continue;
      if (property.Kind() == PropertyKind::Object) {
        // A null option object writes nothing; its properties go at the same depth under the
        // prefix, as Font.Height.
        if (const TPersistent* option = property.SubObject(object)) {
          WriteProperties(component, *option, prefix + property.Name() + ".", depth);
        }
        continue;
      }
      const std::string path = prefix + property.Name();
      try {
        // The default test comes first, so a reference that holds its stored default is never
        // checked or written.
        if (HoldsStoredDefault(property, object)) continue;
        CheckReadableReference(property, object);
        Line(depth, path + " = " + LayoutValueText(CurrentLayoutValue(property, object)));
      } catch (const EPropertyError& error) {
        throw EWriteError("cannot write %s.%s: %s", {component.Name(), path, error.Message()});
      }
    }
  }

  // A reader finds referenced components among the root's.
  void CheckReadableReference(const Property& property, const TPersistent& object) const {
    if (property.Kind() != PropertyKind::Component) return;
    const TComponent* component = property.GetComponent(object);
    // Only the root itself or a component owned directly by the root passes.
    if (component != &FRoot && component->Owner() != &FRoot) {
      throw EPropertyError("it refers to %s, which %s does not own", {component->Name(), FRoot.Name()});
    }
  }

  void Line(int depth, const std::string& text) {
    // Two spaces of indent for each level of depth.
    FText.append(static_cast<size_t>(depth) * 2, ' ');
    FText += text;
    FText += '\n';
  }

  const TComponent& FRoot;
  std::string FText;
  int FWritten = 0;
};
}  // namespace

std::string WriteLayout(const TComponent& root) { return Writer(root).Write(); }

}  // namespace appbar::forms
