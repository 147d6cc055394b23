/// @class appbar::forms::TComponent
/// TComponent: an object that an owner component owns and frees, with a name
/// unique among its owner's components, a state (loading, reading, destroying,
/// design mode) and hooks for the layout reader and writer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/Persistent.h"
#include "platform/forms/Set.h"

namespace appbar::forms {

class MethodTable;
class PropertyTable;

/// The states of a component: being loaded from a layout, being read, being destroyed, in design mode.
enum class TComponentStateFlag : uint8_t { csLoading, csReading, csDestroying, csDesigning };
/// A component's set of states.
using TComponentState = TSet<TComponentStateFlag>;

/// What Notification reports: a component joining or leaving.
enum class TOperation : uint8_t { opInsert, opRemove };

class TComponent;
/// Creates a component of one class for an owner: the framework's virtual
/// constructor. With an owner, the owner owns the result.
using TComponentFactory = TComponent* (*)(TComponent* owner);

/// The factory of class T: new T(owner).
template <class T>
TComponent* ConstructComponent(TComponent* owner) {
  return new T(owner);
}

class TComponent : public TPersistent {
 public:
  /// Joins owner's components (owner may be null) and takes its design mode.
  explicit TComponent(TComponent* owner);
  /// Frees the owned components, last created first, after marking them all as
  /// being destroyed; then leaves the owner. A derived class whose own teardown
  /// must find its components marked, or gone, calls Destroying() and
  /// DestroyComponents() at the start of its destructor.
  ~TComponent() override;

  std::string_view ClassName() const override { return "TComponent"; }
  /// Name (kept in the layout's object header, so not stored as a property) and Tag.
  static const PropertyTable& Properties();
  const PropertyTable& PublishedProperties() const override;
  /// The methods layouts may bind events to (none); a form class declares its own.
  static const MethodTable& Methods();
  /// The table of the object's actual class.
  virtual const MethodTable& PublishedMethods() const;

  /// The owner, which frees this component; null for none.
  TComponent* Owner() const noexcept { return FOwner; }
  /// How many components this one owns.
  int ComponentCount() const noexcept { return static_cast<int>(FComponents.size()); }
  /// An owned component, in the order they joined; EListError outside 0 to ComponentCount() - 1.
  TComponent* Components(int index) const;
  /// Position among the owner's components, or -1 without an owner.
  int ComponentIndex() const noexcept;
  /// The owned component of that name (ignoring case), or nullptr.
  TComponent* FindComponent(std::string_view name) const noexcept;

  /// The component's name; empty for none.
  const std::string& Name() const noexcept { return FName; }
  /// An identifier, or empty; unique among the owner's components (EComponentError).
  virtual void SetName(std::string_view name);
  /// A number for the program's own use; 0 at first.
  ///@{
  int32_t Tag() const noexcept { return FTag; }
  void SetTag(int32_t tag) noexcept { FTag = tag; }
  ///@}

  /// The component's states.
  TComponentState ComponentState() const noexcept { return FComponentState; }

  /// Takes over a component from its current owner; refuses (EComponentError)
  /// a name clash and a component that owns this one.
  void InsertComponent(TComponent* component);
  /// Gives up an owned component without freeing it.
  void RemoveComponent(TComponent* component);

  /// Asks that component be told (Notification with opRemove) when this one
  /// goes, and the other way round; used for references outside the owner.
  void FreeNotification(TComponent* component);
  /// Cancels FreeNotification, both ways.
  void RemoveFreeNotification(TComponent* component);

  /// Marks this component and, recursively, its owned components as being destroyed.
  virtual void Destroying();
  /// Frees the owned components, last created first, all marked as being destroyed first.
  void DestroyComponents();

  /// The component that contains this one in a stored layout, when it is not
  /// its owner (a control's parent); null by default.
  virtual TComponent* GetParentComponent() const { return nullptr; }
  /// Called by the layout reader right after creating this component, with the
  /// object that contains it in the layout; does nothing by default.
  virtual void SetParentComponent(TComponent* parent);

 protected:
  /// Called once after a layout has been read; clears the loading state.
  /// Overrides call it first.
  virtual void Loaded();
  /// Tells this component that component joins or leaves its owner, or that a
  /// component it asked to watch goes. Overrides drop their references to a
  /// removed component and call the inherited version, which passes the news
  /// on to the owned components.
  virtual void Notification(TComponent* component, TOperation operation);
  /// Switches design mode for this component and, when asked, its owned ones.
  void SetDesigning(bool designing, bool setChildren = true);

 private:
  friend class LayoutReader;

  void Include(TComponentStateFlag flag) noexcept { FComponentState.Include(flag); }
  void Exclude(TComponentStateFlag flag) noexcept { FComponentState.Exclude(flag); }
  void CheckNameAvailable(std::string_view name, const TComponent* renamed) const;
  void NotifyFreeNotifiesOfRemoval();

  TComponent* FOwner = nullptr;
  std::vector<TComponent*> FComponents;
  std::vector<TComponent*> FFreeNotifies;
  std::string FName;
  int32_t FTag = 0;
  TComponentState FComponentState;
};

}  // namespace appbar::forms
