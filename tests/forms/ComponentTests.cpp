#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/TestClasses.h"
#include "platform/forms/Component.h"
#include "platform/forms/Exceptions.h"

using namespace appbar::forms;

namespace {
using Journal = std::vector<std::string>;

// Notes its destruction, and whether it had been marked as being destroyed.
class TTracked : public TComponent {
 public:
  TTracked(TComponent* owner, std::string_view name, Journal& journal) : TComponent(owner), FJournal(journal) {
    SetName(name);
  }
  ~TTracked() override {
    FJournal.push_back(Name() + (ComponentState().Contains(TComponentStateFlag::csDestroying) ? "" : " (unmarked)"));
  }

 private:
  Journal& FJournal;
};

// A root that, like a form, destroys its window between marking its
// components and freeing them.
class TWindowedRoot : public TComponent {
 public:
  TWindowedRoot(Journal& journal) : TComponent(nullptr), FJournal(journal) {}
  ~TWindowedRoot() override {
    Destroying();
    bool allMarked = true;
    for (int i = 0; i < ComponentCount(); ++i) {
      const TComponent* component = Components(i);
      allMarked = allMarked && component->ComponentState().Contains(TComponentStateFlag::csDestroying);
      for (int j = 0; j < component->ComponentCount(); ++j) {
        allMarked = allMarked && component->Components(j)->ComponentState().Contains(TComponentStateFlag::csDestroying);
      }
    }
    FJournal.push_back(allMarked ? "window destroyed, all marked" : "window destroyed, NOT all marked");
    DestroyComponents();
  }

 private:
  Journal& FJournal;
};

class TDesignRoot : public TComponent {
 public:
  using TComponent::SetDesigning;
  using TComponent::TComponent;
};

TEST(ComponentOwnership, OwnerFreesItsComponentsLastCreatedFirstAfterMarkingThemAll) {
  Journal journal;
  {
    TWindowedRoot root(journal);
    new TTracked(&root, "A", journal);
    auto* b = new TTracked(&root, "B", journal);
    new TTracked(b, "B1", journal);
    new TTracked(b, "B2", journal);
    new TTracked(&root, "C", journal);
  }
  // A component's own teardown runs before its owned components are freed.
  EXPECT_EQ(journal, (Journal{"window destroyed, all marked", "C", "B", "B2", "B1", "A"}));
}

TEST(ComponentOwnership, ComponentDeletedOnItsOwnLeavesItsOwner) {
  Journal journal;
  {
    TComponent owner(nullptr);
    auto* a = new TTracked(&owner, "A", journal);
    auto* b = new TTracked(&owner, "B", journal);
    auto* c = new TTracked(&owner, "C", journal);
    delete b;
    ASSERT_EQ(owner.ComponentCount(), 2);
    EXPECT_EQ(owner.Components(0), a);
    EXPECT_EQ(owner.Components(1), c);
    EXPECT_EQ(c->ComponentIndex(), 1);
    EXPECT_EQ(owner.FindComponent("b"), nullptr);
    EXPECT_THROW(owner.Components(2), EListError);
  }
  // B went alone; the others were marked by their owner before any was freed.
  EXPECT_EQ(journal, (Journal{"B (unmarked)", "C", "A"}));
}

TEST(ComponentOwnership, InsertComponentMovesAComponentToAnotherOwner) {
  TComponent first(nullptr);
  TComponent second(nullptr);
  auto* moved = new TTestMenu(&first);
  moved->SetName("Menu1");
  second.InsertComponent(moved);
  EXPECT_EQ(moved->Owner(), &second);
  EXPECT_EQ(first.ComponentCount(), 0);
  EXPECT_EQ(second.FindComponent("MENU1"), moved);

  auto* clash = new TTestMenu(&first);
  clash->SetName("Menu1");
  EXPECT_THROW(second.InsertComponent(clash), EComponentError);
  EXPECT_EQ(clash->Owner(), &first);

  // Ownership cannot run in a circle.
  auto* grandchild = new TTestMenu(moved);
  EXPECT_THROW(grandchild->InsertComponent(moved), EComponentError);
  EXPECT_THROW(moved->InsertComponent(moved), EComponentError);
  EXPECT_EQ(moved->Owner(), &second);
}

TEST(ComponentNotification, ReferencesAreDroppedWhenTheComponentGoes) {
  // A reference within one owner: the owner passes the removal on.
  TTestForm form;
  auto* menu = new TTestMenu(&form);
  form.SetPopupMenu(menu);
  delete menu;
  EXPECT_EQ(form.PopupMenu(), nullptr);

  // A reference across owners: the free notification tells the holder.
  TTestForm other;
  auto* holder = new TGadget(&form);
  auto* buddy = new TGadget(&other);
  holder->SetBuddy(buddy);
  delete buddy;
  EXPECT_EQ(holder->Buddy(), nullptr);

  // The holder going first leaves no stale entry behind in the referenced one.
  auto* buddy2 = new TGadget(&other);
  holder->SetBuddy(buddy2);
  delete holder;
  delete buddy2;
}

TEST(ComponentNotification, OwnerFreeingItsComponentsClearsReferencesBetweenThem) {
  auto* form = new TTestForm;
  auto* first = new TGadget(form);
  auto* second = new TGadget(form);
  // The later component goes first, so the earlier one must drop it in time.
  first->SetBuddy(second);
  second->SetBuddy(first);
  form->SetPopupMenu(new TTestMenu(form));
  delete form;  // AddressSanitizer catches any use of a freed component
}

TEST(ComponentNames, NamesAreIdentifiersUniqueAmongTheOwnersComponentsIgnoringCase) {
  TComponent owner(nullptr);
  auto* first = new TTestMenu(&owner);
  auto* second = new TTestMenu(&owner);
  first->SetName("Menu1");
  EXPECT_EQ(owner.FindComponent("mEnU1"), first);

  struct Case {
    const char* Name;
    bool Accepted;
  };
  for (const Case& c : {Case{"Menu2", true}, Case{"_x9", true}, Case{"", true}, Case{"MENU1", false},
                        Case{"9lives", false}, Case{"two words", false}, Case{"a.b", false}}) {
    SCOPED_TRACE(c.Name);
    if (c.Accepted) {
      EXPECT_NO_THROW(second->SetName(c.Name));
      EXPECT_EQ(second->Name(), c.Name);
    } else {
      const std::string before = second->Name();
      EXPECT_THROW(second->SetName(c.Name), EComponentError);
      EXPECT_EQ(second->Name(), before);
    }
  }
  // Renaming to its own name in another case is no clash.
  EXPECT_NO_THROW(first->SetName("MENU1"));
  // Unnamed components do not clash with each other.
  EXPECT_NO_THROW(new TTestMenu(&owner));
}

TEST(ComponentState, DesignModeIsTakenFromTheOwnerAtConstruction) {
  TDesignRoot designed(nullptr);
  designed.SetDesigning(true);
  TDesignRoot running(nullptr);
  auto* designedChild = new TGadget(&designed);
  auto* runningChild = new TGadget(&running);
  EXPECT_TRUE(designedChild->ComponentState().Contains(TComponentStateFlag::csDesigning));
  EXPECT_FALSE(runningChild->ComponentState().Contains(TComponentStateFlag::csDesigning));
  EXPECT_FALSE(designedChild->ComponentState().Contains(TComponentStateFlag::csLoading));

  designed.SetDesigning(false);
  EXPECT_FALSE(designedChild->ComponentState().Contains(TComponentStateFlag::csDesigning));
}
}  // namespace
