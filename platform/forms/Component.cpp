/*
 * Keeps the ownership tree. Each component has at most one owner, which lists it in FComponents
 * and deletes it. Free notifications are a separate two-way list of watchers for references that
 * cross the tree. Teardown runs in a fixed order: Destroying marks the whole subtree, watchers are
 * told, owned components are deleted last first, and then the component leaves its owner.
 * Notification passes from an owner down to each of its owned components.
 */
#include "platform/forms/Component.h"

#include <algorithm>

#include "platform/forms/Exceptions.h"
#include "platform/forms/Identifiers.h"
#include "platform/forms/List.h"
#include "platform/forms/Property.h"
#include "platform/forms/PropertyTable.h"
#include "platform/forms/PublishedMethods.h"

namespace appbar::forms {

namespace {
// Removes the first occurrence only, and does nothing when the item is absent.
void Erase(std::vector<TComponent*>& list, const TComponent* item) {
  const auto found = std::find(list.begin(), list.end(), item);
  if (found != list.end()) list.erase(found);
}

bool Holds(const std::vector<TComponent*>& list, const TComponent* item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}
}  // namespace

// The component joins its owner inside the base constructor. Any virtual call on it during that
// insertion, such as the owner's Notification reaching it, runs TComponent's version, because the
// derived parts are not built yet.
TComponent::TComponent(TComponent* owner) {
  if (owner != nullptr) owner->InsertComponent(this);
}

// This runs in the base destructor, so Destroying and any Notification reaching this object use
// TComponent's versions. Leaving the owner last lets the owner's other components hear of the
// removal.
TComponent::~TComponent() {
  Destroying();
  NotifyFreeNotifiesOfRemoval();
  DestroyComponents();
  if (FOwner != nullptr) FOwner->RemoveComponent(this);
}

const PropertyTable& TComponent::Properties() {
  static const PropertyTable table{
      TPersistent::Properties(),
      {
          Property::String("Name", NoDefault, &TComponent::Name, &TComponent::SetName).NotStored(),
          Property::Integer("Tag", 0, &TComponent::FTag),
      }};
  return table;
}

const PropertyTable& TComponent::PublishedProperties() const { return Properties(); }

const MethodTable& TComponent::Methods() {
  static const MethodTable table{};
  return table;
}

const MethodTable& TComponent::PublishedMethods() const { return Methods(); }

// EListError comes from CheckListIndex before the vector is indexed.
TComponent* TComponent::Components(int index) const {
  CheckListIndex(index, ComponentCount());
  return FComponents[static_cast<size_t>(index)];
}

int TComponent::ComponentIndex() const noexcept {
  if (FOwner == nullptr) return -1;
  const auto& siblings = FOwner->FComponents;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

// An empty name never matches, so unnamed components are never found and never clash with each
// other.
TComponent* TComponent::FindComponent(std::string_view name) const noexcept {
  if (name.empty()) return nullptr;
  for (TComponent* component : FComponents) {
    if (SameText(component->FName, name)) return component;
  }
  return nullptr;
}

// The owner's check runs before the assignment, so a clash leaves the old name in place. Because
// the check passes `this` as renamed, renaming "Button1" to "BUTTON1" succeeds even though
// FindComponent finds this component itself.
void TComponent::SetName(std::string_view name) {
  if (name == FName) return;
  if (!name.empty() && !IsValidIdent(name)) throw EComponentError("'%s' is not a valid component name", {name});
  if (FOwner != nullptr) FOwner->CheckNameAvailable(name, this);
  FName = name;
}

void TComponent::CheckNameAvailable(std::string_view name, const TComponent* renamed) const {
  const TComponent* holder = FindComponent(name);
  if (holder != nullptr && holder != renamed) throw EComponentError("A component named %s already exists", {name});
}

void TComponent::InsertComponent(TComponent* component) {
  // The loop walks from this component up through its owners. With A owning B, the call
  // B->InsertComponent(A) visits B and then A, finds A, and throws. Inserting a component into
  // itself throws on the first step. The name is checked before the old owner lets go, so a
  // refusal leaves the component where it was. Design mode is only switched on here, never off.
  if (component == nullptr || component->FOwner == this) return;
  for (const TComponent* owner = this; owner != nullptr; owner = owner->FOwner) {
    if (owner == component) throw EComponentError("%s cannot own a component that owns it", {FName});
  }
  CheckNameAvailable(component->FName, component);
  if (component->FOwner != nullptr) component->FOwner->RemoveComponent(component);
  FComponents.push_back(component);
  component->FOwner = this;
  if (FComponentState.Contains(TComponentStateFlag::csDesigning)) component->SetDesigning(true);
  Notification(component, TOperation::opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
  if (component == nullptr || component->FOwner != this) return;
  // The component is still listed while the others hear of its removal, so
  // that all of them, itself included, can drop their references to it.
  Notification(component, TOperation::opRemove);
  Erase(FComponents, component);
  component->FOwner = nullptr;
}

// Links both ways, skips self, and adds no duplicate on either side.
void TComponent::FreeNotification(TComponent* component) {
  if (component == nullptr || component == this) return;
  if (!Holds(FFreeNotifies, component)) FFreeNotifies.push_back(component);
  if (!Holds(component->FFreeNotifies, this)) component->FFreeNotifies.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* component) {
  if (component == nullptr) return;
  Erase(FFreeNotifies, component);
  Erase(component->FFreeNotifies, this);
}

// Each watcher is popped, and its back link erased, before it is told. Its Notification then finds
// no link left to remove. The loop rereads the list each time, so changes made by a watcher's
// Notification are respected.
void TComponent::NotifyFreeNotifiesOfRemoval() {
  while (!FFreeNotifies.empty()) {
    TComponent* watcher = FFreeNotifies.back();
    FFreeNotifies.pop_back();
    Erase(watcher->FFreeNotifies, this);
    watcher->Notification(this, TOperation::opRemove);
  }
}

// The flag guard makes repeated calls cheap. The recursion marks every owned component at every
// depth.
void TComponent::Destroying() {
  if (FComponentState.Contains(TComponentStateFlag::csDestroying)) return;
  FComponentState.Include(TComponentStateFlag::csDestroying);
  for (TComponent* component : FComponents) component->Destroying();
}

// Components are deleted from the back, last created first. RemoveComponent clears each one's
// owner first, so its destructor does not try to leave this owner a second time.
void TComponent::DestroyComponents() {
  for (TComponent* component : FComponents) component->Destroying();
  while (!FComponents.empty()) {
    TComponent* last = FComponents.back();
    RemoveComponent(last);
    delete last;
  }
}

// The default ignores the layout's container.
void TComponent::SetParentComponent(TComponent*) {}

void TComponent::Loaded() { FComponentState.Exclude(TComponentStateFlag::csLoading); }

// Any removal also drops a free-notification link to the departing component, in both directions.
void TComponent::Notification(TComponent* component, TOperation operation) {
  if (operation == TOperation::opRemove) RemoveFreeNotification(component);
  // By index: a component told of a removal may itself add or free components.
  for (size_t i = 0; i < FComponents.size(); ++i) FComponents[i]->Notification(component, operation);
}

void TComponent::SetDesigning(bool designing, bool setChildren) {
  if (designing) {
    FComponentState.Include(TComponentStateFlag::csDesigning);
  } else {
    FComponentState.Exclude(TComponentStateFlag::csDesigning);
  }
  if (setChildren) {
    for (TComponent* component : FComponents) component->SetDesigning(designing, true);
  }
}

}  // namespace appbar::forms
