// Test-only classes for the form framework: a root form with published methods,
// a component with one published property of each kind and an option object,
// and a plain component to refer to. Their accessors note each call, with the
// component state at that moment, in the form's journal.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/Colors.h"
#include "platform/forms/Component.h"
#include "platform/forms/ComponentClasses.h"
#include "platform/forms/EnumType.h"
#include "platform/forms/Events.h"
#include "platform/forms/Persistent.h"
#include "platform/forms/Set.h"

enum TFruit : uint8_t { frApple, frBanana, frCherry };
inline constexpr std::string_view FruitNames[] = {"frApple", "frBanana", "frCherry"};
inline constexpr appbar::forms::EnumType FruitType{"TFruit", FruitNames};
using TFruits = appbar::forms::TSet<TFruit>;
using TPickEvent = appbar::forms::TEvent<appbar::forms::TObject*, TFruit&>;

class TTestForm;

// The option object of TGadget.
class TTestOptions : public appbar::forms::TPersistent {
 public:
  explicit TTestOptions(appbar::forms::TComponent& owner) : FOwner(owner) {}
  std::string_view ClassName() const override { return "TTestOptions"; }
  static const appbar::forms::PropertyTable& Properties();
  const appbar::forms::PropertyTable& PublishedProperties() const override { return Properties(); }

  uint16_t Width() const { return FWidth; }
  void SetWidth(uint16_t value);

  bool FEnabled = true;
  std::string FLabel = "none";

 private:
  appbar::forms::TComponent& FOwner;
  uint16_t FWidth = 32;
};

// The same options with Enabled redeclared to default to False.
class TQuietOptions : public TTestOptions {
 public:
  using TTestOptions::TTestOptions;
  std::string_view ClassName() const override { return "TQuietOptions"; }
  static const appbar::forms::PropertyTable& Properties();
  const appbar::forms::PropertyTable& PublishedProperties() const override { return Properties(); }
};

// A component that other components refer to.
class TTestMenu : public appbar::forms::TComponent {
 public:
  using appbar::forms::TComponent::TComponent;
  std::string_view ClassName() const override { return "TTestMenu"; }
};

// A component with one published property of each kind.
class TGadget : public appbar::forms::TComponent {
 public:
  explicit TGadget(appbar::forms::TComponent* owner);
  std::string_view ClassName() const override { return "TGadget"; }
  static const appbar::forms::PropertyTable& Properties();
  const appbar::forms::PropertyTable& PublishedProperties() const override { return Properties(); }

  // Count 13 fails as a resource shortage would.
  int32_t Count() const { return FCount; }
  void SetCount(int32_t value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool value);
  // Like a check box's state: a change fires OnClick.
  TFruit Fruit() const { return FFruit; }
  void SetFruit(TFruit value);
  TGadget* Buddy() const { return FBuddy; }
  void SetBuddy(TGadget* value);
  TTestOptions& Options() const { return *FOptions; }

  appbar::forms::TComponent* GetParentComponent() const override { return FParent; }
  void SetParentComponent(appbar::forms::TComponent* parent) override;

  uint16_t FSize = 10;
  std::string FCaption;  // "fail when loaded" makes Loaded fail
  TFruits FBasket{frApple};
  appbar::forms::TColor FColor = appbar::forms::clWindowText;
  appbar::forms::TNotifyEvent FOnClick;
  TPickEvent FOnPick;
  int LoadedCount = 0;

 protected:
  void Loaded() override;
  void Notification(appbar::forms::TComponent* component, appbar::forms::TOperation operation) override;

 private:
  void Note(std::string_view what) const;

  int32_t FCount = 0;
  bool FVisible = true;
  TFruit FFruit = frApple;
  TGadget* FBuddy = nullptr;
  appbar::forms::TComponent* FParent = nullptr;
  std::unique_ptr<TTestOptions> FOptions;
};

// The root of test layouts: a form with a popup menu reference and published
// methods that note their calls.
class TTestForm : public appbar::forms::TComponent {
 public:
  explicit TTestForm(appbar::forms::TComponent* owner = nullptr) : appbar::forms::TComponent(owner) {}
  // As a form does: its components are marked and freed while it is whole.
  ~TTestForm() override {
    Destroying();
    DestroyComponents();
  }
  std::string_view ClassName() const override { return "TTestForm"; }
  static const appbar::forms::PropertyTable& Properties();
  const appbar::forms::PropertyTable& PublishedProperties() const override { return Properties(); }
  static const appbar::forms::MethodTable& Methods();
  const appbar::forms::MethodTable& PublishedMethods() const override { return Methods(); }

  int32_t Left() const { return FLeft; }
  void SetLeft(int32_t value);
  TTestMenu* PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TTestMenu* value);

  void FormCreate(appbar::forms::TObject* sender);
  void GadgetClick(appbar::forms::TObject* sender);
  void GadgetPick(appbar::forms::TObject* sender, TFruit& fruit);

  // "<component>.<what>", followed by " designing", " loading" and " reading"
  // for the states the component is in.
  void Note(const appbar::forms::TComponent& component, std::string_view what);

  std::string FCaption;
  appbar::forms::TNotifyEvent FOnCreate;
  std::vector<std::string> Journal;
  int LoadedCount = 0;

 protected:
  void Loaded() override;
  void Notification(appbar::forms::TComponent* component, appbar::forms::TOperation operation) override;

 private:
  int32_t FLeft = 0;
  TTestMenu* FPopupMenu = nullptr;
};

// The classes test layouts may create.
appbar::forms::TComponentClasses TestClasses();
