/*
 * Implements the test classes declared in TestClasses.h. Each Properties() builds its table once,
 * on first call, extending the parent's table. The accessors for Width, Count, Visible, Fruit,
 * Buddy, Left and PopupMenu are registered as getter/setter pairs, so setting one runs the setter.
 * Those setters, and the Parent and Loaded hooks, add an entry to the journal of the TTestForm at
 * the top of the owner chain. Setters that store a component reference register for free
 * notification, and the Notification overrides clear that reference on opRemove, so no pointer
 * outlives its target.
 */
#include "forms/TestClasses.h"

#include "platform/forms/Exceptions.h"
#include "platform/forms/PropertyTable.h"
#include "platform/forms/PublishedMethods.h"

using namespace appbar::forms;

namespace {
// Climbs the Owner chain to the topmost component. The dynamic_cast yields null when that root is
// not a TTestForm, and callers then skip the note instead of failing. The const_cast is needed
// only because the climb goes through const pointers.
TTestForm* FormOf(const TComponent& component) {
  const TComponent* root = &component;
  while (root->Owner() != nullptr) root = root->Owner();
  return dynamic_cast<TTestForm*>(const_cast<TComponent*>(root));
}
}  // namespace

// Width goes through the Width/SetWidth pair, so a streamed write is journaled. Enabled and Label
// are bound straight to their fields, so no setter runs for them.
const PropertyTable& TTestOptions::Properties() {
  static const PropertyTable table{TPersistent::Properties(),
                                   {
                                       Property::Boolean("Enabled", true, &TTestOptions::FEnabled),
                                       Property::Word("Width", 32, &TTestOptions::Width, &TTestOptions::SetWidth),
                                       Property::String("Label", NoDefault, &TTestOptions::FLabel),
                                   }};
  return table;
}

// The entry is filed under the owning component's name, for example "Gadget1.Options.Width",
// because the options object has no name of its own.
void TTestOptions::SetWidth(uint16_t value) {
  if (TTestForm* form = FormOf(FOwner)) form->Note(FOwner, "Options.Width");
  FWidth = value;
}

// Only Enabled is redeclared, with default false. Width and Label come unchanged from
// TTestOptions' table.
const PropertyTable& TQuietOptions::Properties() {
  static const PropertyTable table{TTestOptions::Properties(),
                                   {
                                       Property::Boolean("Enabled", false, &TQuietOptions::FEnabled),
                                   }};
  return table;
}

// The options object gets *this as its owner, so its notes reach the form that owns this gadget.
TGadget::TGadget(TComponent* owner) : TComponent(owner), FOptions(std::make_unique<TTestOptions>(*this)) {}

const PropertyTable& TGadget::Properties() {
  static const PropertyTable table{
      TComponent::Properties(),
      {
          Property::Integer("Count", 0, &TGadget::Count, &TGadget::SetCount),
          Property::Word("Size", 10, &TGadget::FSize),
          Property::Boolean("Visible", true, &TGadget::Visible, &TGadget::SetVisible),
          Property::String("Caption", "", &TGadget::FCaption),
          Property::Enumeration("Fruit", FruitType, frApple, &TGadget::Fruit, &TGadget::SetFruit),
          Property::Set("Basket", FruitType, TFruits{frApple}, &TGadget::FBasket),
          Property::Color("Color", clWindowText, &TGadget::FColor),
          Property::Object("Options", &TGadget::FOptions),
          Property::Component("Buddy", &TGadget::Buddy, &TGadget::SetBuddy),
          Property::Event("OnClick", &TGadget::FOnClick),
          Property::Event("OnPick", &TGadget::FOnPick),
      }};
  return table;
}

void TGadget::Note(std::string_view what) const {
  if (TTestForm* form = FormOf(*this)) form->Note(*this, what);
}

// The note comes before the check. A rejected 13 is therefore still journaled, the EOutOfResources
// propagates, and FCount keeps its old value.
void TGadget::SetCount(int32_t value) {
  Note("Count");
  if (value == 13) throw EOutOfResources("Not enough timers available");
  FCount = value;
}

void TGadget::SetVisible(bool value) {
  Note("Visible");
  FVisible = value;
}

// Setting the current value is journaled but returns early, so OnClick fires only on a real
// change, with the gadget as sender.
void TGadget::SetFruit(TFruit value) {
  Note("Fruit");
  if (value == FFruit) return;
  FFruit = value;
  if (FOnClick) FOnClick(this);
}

// The old buddy is unregistered before the pointer is replaced and the new one registered after.
// Notification can then clear FBuddy if the buddy is freed, and a former buddy no longer reports
// to this gadget.
void TGadget::SetBuddy(TGadget* value) {
  Note("Buddy");
  if (FBuddy != nullptr) FBuddy->RemoveFreeNotification(this);
  FBuddy = value;
  if (FBuddy != nullptr) FBuddy->FreeNotification(this);
}

void TGadget::SetParentComponent(TComponent* parent) {
  Note("Parent=" + parent->Name());
  FParent = parent;
}

// The count and the note come before the possible throw, so a failing Loaded is still visible in
// LoadedCount and the journal.
void TGadget::Loaded() {
  TComponent::Loaded();
  ++LoadedCount;
  Note("Loaded");
  if (FCaption == "fail when loaded") throw Exception("Loaded failed");
}

// Drops references to a component that is being removed before handing on to the base class, so
// neither Buddy nor the parent is left dangling.
void TGadget::Notification(TComponent* component, TOperation operation) {
  if (operation == TOperation::opRemove) {
    if (component == FBuddy) FBuddy = nullptr;
    if (component == FParent) FParent = nullptr;
  }
  TComponent::Notification(component, operation);
}

const PropertyTable& TTestForm::Properties() {
  static const PropertyTable table{
      TComponent::Properties(),
      {
          Property::Integer("Left", 0, &TTestForm::Left, &TTestForm::SetLeft),
          Property::String("Caption", "", &TTestForm::FCaption),
          Property::Component("PopupMenu", &TTestForm::PopupMenu, &TTestForm::SetPopupMenu),
          Property::Event("OnCreate", &TTestForm::FOnCreate),
      }};
  return table;
}

const MethodTable& TTestForm::Methods() {
  static const MethodTable table{TComponent::Methods(),
                                 {
                                     PublishedMethod("FormCreate", &TTestForm::FormCreate),
                                     PublishedMethod("GadgetClick", &TTestForm::GadgetClick),
                                     PublishedMethod("GadgetPick", &TTestForm::GadgetPick),
                                 }};
  return table;
}

void TTestForm::SetLeft(int32_t value) {
  Note(*this, "Left");
  FLeft = value;
}

void TTestForm::SetPopupMenu(TTestMenu* value) {
  Note(*this, "PopupMenu");
  if (FPopupMenu != nullptr) FPopupMenu->RemoveFreeNotification(this);
  FPopupMenu = value;
  if (FPopupMenu != nullptr) FPopupMenu->FreeNotification(this);
}

void TTestForm::FormCreate(TObject*) { Journal.push_back("FormCreate"); }

// The reference form of dynamic_cast requires the sender to be a TComponent, because its Name goes
// into the entry.
void TTestForm::GadgetClick(TObject* sender) {
  Journal.push_back("GadgetClick " + dynamic_cast<TComponent&>(*sender).Name());
}

// Overwrites the out-parameter, so tests can check that a handler's change reaches the code that
// raised OnPick.
void TTestForm::GadgetPick(TObject*, TFruit& fruit) {
  Journal.push_back("GadgetPick");
  fruit = frCherry;
}

// For example, Count set on "Gadget1" while it is loading and reading gives "Gadget1.Count loading
// reading". Flags are appended in a fixed order: designing, loading, reading.
void TTestForm::Note(const TComponent& component, std::string_view what) {
  std::string entry = component.Name() + "." + std::string(what);
  if (component.ComponentState().Contains(TComponentStateFlag::csDesigning)) entry += " designing";
  if (component.ComponentState().Contains(TComponentStateFlag::csLoading)) entry += " loading";
  if (component.ComponentState().Contains(TComponentStateFlag::csReading)) entry += " reading";
  Journal.push_back(std::move(entry));
}

void TTestForm::Loaded() {
  TComponent::Loaded();
  ++LoadedCount;
  Note(*this, "Loaded");
}

void TTestForm::Notification(TComponent* component, TOperation operation) {
  if (operation == TOperation::opRemove && component == FPopupMenu) FPopupMenu = nullptr;
  TComponent::Notification(component, operation);
}

// Only TGadget and TTestMenu can be created by name. The form itself is not registered here.
TComponentClasses TestClasses() {
  TComponentClasses classes;
  classes.Register<TGadget>("TGadget");
  classes.Register<TTestMenu>("TTestMenu");
  return classes;
}
