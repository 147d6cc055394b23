/*
 * Tests that read a text layout into a TTestForm and write it back, checking the reader's order of
 * work. The root is read first; each object is created with the root as owner and the enclosing
 * object as parent. Properties are applied in published order while the component is flagged
 * loading and reading, references are resolved, events are bound last, and every component gets
 * Loaded once. The StoredLayouts fixture gives each test one form and one class registry, and the
 * form's Journal shows the order of setter calls together with the state flags at each call.
 * Further tests check that a faulty layout names its line and leaves the form empty, that the
 * writer refuses state it could not read back, and cover the bare parser and the class registry.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "forms/TestClasses.h"
#include "platform/forms/Exceptions.h"
#include "platform/forms/LayoutReader.h"
#include "platform/forms/LayoutSyntax.h"
#include "platform/forms/LayoutWriter.h"

using namespace appbar;
using namespace appbar::forms;

namespace {
using Journal = std::vector<std::string>;

// Every property of each kind away from its default, in published order; what
// the writer must produce for it.
constexpr const char* kCanonicalLayout =
    "object Form1: TTestForm\n"
    "  Tag = -1\n"
    "  Left = 240\n"
    "  Caption = 'AppBar''s demo'\n"
    "  PopupMenu = Menu1\n"
    "  OnCreate = FormCreate\n"
    "  object Gadget1: TGadget\n"
    "    Count = 3\n"
    "    Size = 65535\n"
    "    Visible = False\n"
    "    Caption = 'line'#13#10'two'\n"
    "    Fruit = frCherry\n"
    "    Basket = [frBanana, frCherry]\n"
    "    Color = clRed\n"
    "    Options.Enabled = False\n"
    "    Options.Width = 64\n"
    "    Options.Label = ''\n"
    "    Buddy = Panel1\n"
    "    OnClick = GadgetClick\n"
    "    OnPick = GadgetPick\n"
    "  end\n"
    "  object Menu1: TTestMenu\n"
    "  end\n"
    "  object Panel1: TGadget\n"
    "    Options.Label = 'none'\n"
    "    object Inner1: TGadget\n"
    "      Options.Label = 'none'\n"
    "      Color = 1193046\n"
    "    end\n"
    "  end\n"
    "end\n";

// Each test gets a fresh form and registry; Read always applies text to that same form, so any
// state a failed read left behind would show up in the checks that follow it.
class StoredLayouts : public testing::Test {
 protected:
  // Run mode is the default; only the design-mode test passes LayoutMode::Design.
  void Read(std::string_view text, LayoutMode mode = LayoutMode::Run) { ReadLayout(form, text, classes, mode); }
  // Throws with the name when the component is missing or is not a TGadget, so a test fails with a
  // message instead of dereferencing null.
  TGadget& Gadget(std::string_view name) {
    auto* gadget = dynamic_cast<TGadget*>(form.FindComponent(name));
    if (gadget == nullptr) throw Exception("no gadget %s", {name});
    return *gadget;
  }
  // The journal entries about one component, without its name.
  Journal EntriesOf(std::string_view name) const {
    Journal entries;
    // The dot is part of the prefix, so entries of a component whose name only begins with the
    // same letters, such as Panel10 for Panel1, are not picked up.
    const std::string prefix = std::string(name) + ".";
    for (const std::string& entry : form.Journal) {
      // The prefix is cut off, so "Panel1.Count loading reading" becomes "Count loading reading".
      if (entry.starts_with(prefix)) entries.push_back(entry.substr(prefix.size()));
    }
    return entries;
  }

  // Maps the class names in a layout, such as TGadget and TTestMenu, to factories; without an
  // entry the reader reports an unknown class.
  TComponentClasses classes = TestClasses();
  TTestForm form;
};

// The writer emits each component's properties in published order (Count, Size, Visible, Caption,
// Fruit, Basket, Color, Options, Buddy, OnClick, OnPick), so every line of the canonical text
// comes back unchanged except Inner1's Color line.
TEST_F(StoredLayouts, RoundTripWritesPublishedOrderAndOmitsDefaults) {
  // Inner1's Color line sits out of published order on purpose.
  std::string text = kCanonicalLayout;
  Read(text);
  std::string expected = text;
  const std::string colorLine = "      Color = 1193046\n";
  // The six spaces of indentation make find hit Inner1's Options.Label line, not Panel1's
  // four-space one, so Color is moved ahead of Inner1's Options.Label line, where Color's place in
  // the table puts it.
  expected.erase(expected.find(colorLine), colorLine.size());
  expected.insert(expected.find("      Options.Label = 'none'\n"), colorLine);
  EXPECT_EQ(WriteLayout(form), expected);

  // Reading the written text into a fresh form and writing it again gives the same text, so the
  // writer's output is itself a valid layout and is stable.
  TTestForm copy;
  ReadLayout(copy, WriteLayout(form), classes);
  EXPECT_EQ(WriteLayout(copy), expected);
}

// Every value given here equals its stored default, such as Left = 0, Color = clWindowText and
// Options.Width = 32, or is nil, so only Options.Label, which has no stored default, survives
// writing.
TEST_F(StoredLayouts, PropertiesEqualToTheirStoredDefaultsAreOmitted) {
  Read(
      "object Form1: TTestForm\n"
      "  Left = 0\n"
      "  Caption = ''\n"
      "  object Gadget1: TGadget\n"
      "    Visible = True\n"
      "    Basket = [frApple]\n"
      "    Color = clWindowText\n"
      "    Options.Width = 32\n"
      "    Options.Enabled = True\n"
      "    Options.Label = 'kept: no stored default'\n"
      "    Buddy = nil\n"
      "    OnClick = nil\n"
      "  end\n"
      "end\n");
  EXPECT_EQ(WriteLayout(form),
            "object Form1: TTestForm\n"
            "  object Gadget1: TGadget\n"
            "    Options.Label = 'kept: no stored default'\n"
            "  end\n"
            "end\n");
}

// Panel1's text lists its properties in reverse of the published order, which shows the reader
// reorders them rather than following the text.
TEST_F(StoredLayouts, ReadingCreatesNamesParentsAndAppliesPropertiesInPublishedOrderWhileLoadingAndReading) {
  Read(
      "object Form1: TTestForm\n"
      "  Left = 1\n"
      "  object Panel1: TGadget\n"
      "    Options.Width = 5\n"
      "    Fruit = frBanana\n"
      "    Visible = False\n"
      "    Count = 2\n"
      "    object Inner1: TGadget\n"
      "      Count = 4\n"
      "    end\n"
      "  end\n"
      "end\n");
  // The Parent entry comes first, so a component has its parent before any property is set, and
  // every entry carries "loading reading" because all of them happen inside the read.
  EXPECT_EQ(EntriesOf("Panel1"),
            (Journal{"Parent=Form1 loading reading", "Count loading reading", "Visible loading reading",
                     "Fruit loading reading", "Options.Width loading reading", "Loaded"}));
  EXPECT_EQ(EntriesOf("Inner1"), (Journal{"Parent=Panel1 loading reading", "Count loading reading", "Loaded"}));
  EXPECT_EQ(EntriesOf("Form1"), (Journal{"Left loading reading", "Loaded"}));
  // The root is read first, then each object before the objects inside it.
  const auto first = [&](const char* entry) {
    return std::find(form.Journal.begin(), form.Journal.end(), entry) - form.Journal.begin();
  };
  EXPECT_LT(first("Form1.Left loading reading"), first("Panel1.Parent=Form1 loading reading"));
  EXPECT_LT(first("Panel1.Options.Width loading reading"), first("Inner1.Parent=Panel1 loading reading"));

  TGadget& inner = Gadget("Inner1");
  // Ownership is flat: the nested Inner1 is owned by the root, while its parent component follows
  // the nesting and is Panel1.
  EXPECT_EQ(inner.Owner(), &form);
  EXPECT_EQ(inner.GetParentComponent(), &Gadget("Panel1"));
  EXPECT_EQ(form.Name(), "Form1");
}

// Gadget1's Fruit differs from its default, so its setter fires OnClick if the event is already
// bound; Gadget2 and Menu1 come later in the text than the objects that refer to them.
TEST_F(StoredLayouts, EventsAreBoundAfterAllStateSoApplyingALayoutRunsNoHandler) {
  // Gadget1's Fruit setter fires OnClick on a change, as a check box would;
  // Gadget1 also refers to a component created after it.
  Read(
      "object Form1: TTestForm\n"
      "  OnCreate = FormCreate\n"
      "  PopupMenu = Menu1\n"
      "  object Gadget1: TGadget\n"
      "    OnClick = GadgetClick\n"
      "    Buddy = Gadget2\n"
      "    Fruit = frCherry\n"
      "  end\n"
      "  object Gadget2: TGadget\n"
      "    Fruit = frBanana\n"
      "    OnClick = GadgetClick\n"
      "  end\n"
      "  object Menu1: TTestMenu\n"
      "  end\n"
      "end\n");
  // No entry mentions GadgetClick, so the Fruit setters ran while OnClick was still empty, even
  // though OnClick precedes Fruit in Gadget1's text.
  for (const std::string& entry : form.Journal) EXPECT_EQ(entry.find("GadgetClick"), std::string::npos) << entry;
  EXPECT_EQ(Gadget("Gadget1").Fruit(), frCherry);
  EXPECT_EQ(Gadget("Gadget1").Buddy(), &Gadget("Gadget2"));
  EXPECT_EQ(form.PopupMenu(), form.FindComponent("Menu1"));
  // The bound event keeps the name of the method it was bound to, which is what the writer writes
  // back.
  EXPECT_EQ(form.FOnCreate.MethodName(), "FormCreate");

  // References are resolved, while still reading, before any event is bound.
  EXPECT_EQ(EntriesOf("Gadget1"),
            (Journal{"Parent=Form1 loading reading", "Fruit loading reading", "Buddy loading reading", "Loaded"}));

  // After reading, the same setter does run the handler, which shows the event was bound and names
  // the sender.
  Gadget("Gadget1").SetFruit(frApple);
  EXPECT_EQ(form.Journal.back(), "GadgetClick Gadget1");
}

// Menu1 writes no Loaded entry to the journal, so its state flags are checked directly below
// instead.
TEST_F(StoredLayouts, EveryComponentReadIsToldOnceAfterReadingEndsRootFirst) {
  Read(kCanonicalLayout);
  Journal loaded;
  for (const std::string& entry : form.Journal) {
    if (entry.ends_with(".Loaded")) loaded.push_back(entry);
  }
  // No " reading" in the entries: reading had ended for all; Loaded cleared loading.
  EXPECT_EQ(loaded, (Journal{"Form1.Loaded", "Gadget1.Loaded", "Panel1.Loaded", "Inner1.Loaded"}));
  // LoadedCount is exactly 1, so no component is told twice, such as once as the root and once as
  // an owned component.
  EXPECT_EQ(form.LoadedCount, 1);
  for (const char* name : {"Gadget1", "Panel1", "Inner1"}) EXPECT_EQ(Gadget(name).LoadedCount, 1) << name;
  for (const TComponent* component : {static_cast<TComponent*>(&form), form.FindComponent("Menu1")}) {
    EXPECT_FALSE(component->ComponentState().Contains(TComponentStateFlag::csLoading));
    EXPECT_FALSE(component->ComponentState().Contains(TComponentStateFlag::csReading));
  }
}

// Design mode is given by the reader's mode argument, not by anything in the layout text.
TEST_F(StoredLayouts, DesignModeReadingPutsTheRootAndEveryComponentCreatedInDesignMode) {
  TTestForm running;
  // Read in the default Run mode, for comparison with the design-mode read below.
  ReadLayout(running, kCanonicalLayout, classes);
  EXPECT_FALSE(running.ComponentState().Contains(TComponentStateFlag::csDesigning));
  EXPECT_FALSE(running.FindComponent("Gadget1")->ComponentState().Contains(TComponentStateFlag::csDesigning));

  Read(kCanonicalLayout, LayoutMode::Design);
  EXPECT_TRUE(form.ComponentState().Contains(TComponentStateFlag::csDesigning));
  for (int i = 0; i < form.ComponentCount(); ++i) {
    EXPECT_TRUE(form.Components(i)->ComponentState().Contains(TComponentStateFlag::csDesigning))
        << form.Components(i)->Name();
  }
  // Design mode came with construction: it is there when the reader first
  // hands the gadget its parent.
  EXPECT_EQ(EntriesOf("Gadget1").front(), "Parent=Form1 designing loading reading");
  // Both forms write the same text, so the design state is never written to a layout.
  EXPECT_EQ(WriteLayout(form), WriteLayout(running));
}

// Each case pairs a layout containing exactly one fault with the start of the expected message.
TEST_F(StoredLayouts, AFaultInTheLayoutNamesItsLineAndLeavesNothingBehind) {
  struct Case {
    const char* Layout;
    const char* Message;
  };
  const Case cases[] = {
      {"object Form1: TTestForm\n  object Gadget1: TGadget\n    Options.Widht = 1\n  end\nend\n",
       "line 3: unknown property 'Widht' of TTestOptions"},
      {"object Form1: TTestForm\n  Wdth = 1\nend\n", "line 2: unknown property 'Wdth' of TTestForm"},
      {"object Form1: TTestForm\n  object Gadget1: TGadget\n  end\n  object X: TMissing\n  end\nend\n",
       "line 4: unknown class 'TMissing'"},
      {"object Form1: TOtherForm\nend\n", "line 1: the layout is of class TOtherForm, not TTestForm"},
      {"object Form1: TTestForm\n  object Gadget1: TGadget\n    Fruit = frMango\n  end\nend\n",
       "line 3: unknown identifier 'frMango' for property 'Fruit' of TGadget"},
      {"object Form1: TTestForm\n  object Gadget1: TGadget\n\n    Buddy = Gadget7\n  end\nend\n",
       "line 4: unknown component 'Gadget7' for property 'Buddy' of TGadget"},
      {"object Form1: TTestForm\n  OnCreate = FormCreated\nend\n",
       "line 2: unknown method 'FormCreated' of TTestForm for event 'OnCreate' of TTestForm"},
      {"object Form1: TTestForm\n  object Gadget1: TGadget\n    OnPick = GadgetClick\n  end\nend\n",
       "line 3: method 'GadgetClick' does not match the parameters of event 'OnPick' of TGadget"},
      {"object Form1: TTestForm\n  object Gadget1: TGadget\n    Size = 70000\n  end\nend\n",
       "line 3: invalid value for property 'Size' of TGadget: 70000 is out of range 0..65535"},
      {"object Form1: TTestForm\n  Left = 'left'\nend\n", "line 2: property 'Left' of TTestForm takes an integer"},
      {"object Form1: TTestForm\n  Left = 1\n  left = 2\nend\n", "line 3: property 'left' of Form1 is given twice"},
      {"object Form1: TTestForm\n  object Gadget1: TGadget\n  end\n  object Gadget1: TGadget\n  end\nend\n",
       "line 4: A component named Gadget1 already exists"},
      {"object Form1: TTestForm\n  object Form1: TGadget\n  end\nend\n",
       "line 2: A component named Form1 already exists"},
      {"object Form1: TTestForm\n  Caption = 'open\nend\n", "line 2: unterminated string"},
      {"object Form1: TTestForm\n  Left 1\nend\n", "line 2: '=' expected after property Left but 1 found"},
      {"object Form1: TTestForm\n  Left = \nend\n", "line 2: value expected after 'Left =' on its line"},
      {"object Form1: TTestForm\n  object Gadget1: TGadget\n    Basket = [frApple frBanana]\n  end\nend\n",
       "line 3: ',' expected after a set element"},
      {"object Form1: TTestForm\n  Left = 1\n", "line 3: 'end' of object Form1 (line 1) missing"},
      {"object Form1: TTestForm\nend\nend\n", "line 3: text after the end of the layout"},
      {"object Form1 TTestForm\nend\n", "line 1: ':' expected after the object name but 'TTestForm' found"},
      {"object Form1: TTestForm\n  object Gadget1: TGadget\n  end\n  Left = 1\nend\n",
       "line 4: property 'Left' of Form1 follows the objects inside it"},
      {"object Form1: TTestForm\n  Left = 5%\nend\n", "line 2: unexpected character '%'"},
      {"object Form1: TTestForm\n  Left = 12abc\nend\n", "line 2: unexpected character 'a' in a number"},
      {"object Form1: TTestForm\n  Caption = 'a'#300\nend\n", "line 2: character code 0 to 255 expected"},
      {"object Form1: TTestForm\n  object Gadget1: TGadget\n    Options = 1\n  end\nend\n",
       "line 3: property 'Options' of TGadget is an object"},
      {"", "line 1: 'object' expected but the end of the text found"},
  };
  // All cases read into the same fixture form, so the checks after each one also show that nothing
  // from that case is left for the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Layout);
    try {
      Read(c.Layout);
      ADD_FAILURE() << "accepted";
    } catch (const EReadError& error) {
      // Only the start is compared, so a message may carry further detail after it.
      EXPECT_TRUE(error.Message().starts_with(c.Message)) << error.Message();
    }
    // Components created before the fault, such as Gadget1 in the TMissing case, are freed again.
    EXPECT_EQ(form.ComponentCount(), 0);
    EXPECT_FALSE(form.ComponentState().Contains(TComponentStateFlag::csLoading));
    EXPECT_FALSE(form.ComponentState().Contains(TComponentStateFlag::csReading));
    // A failed read sends no Loaded notification, not even to the root.
    EXPECT_EQ(form.LoadedCount, 0);
  }
}

TEST_F(StoredLayouts, FailuresOfSettersAndAfterLoadNotificationsPassUnchangedAndFreeWhatWasCreated) {
  TTestMenu* kept = new TTestMenu(&form);  // created in code before reading: not the reader's to free
  kept->SetName("Kept");
  // Count = 13 makes the gadget's setter throw EOutOfResources, as the property tests also show;
  // the reader passes that exception on as it is instead of turning it into an EReadError.
  EXPECT_THROW(Read("object Form1: TTestForm\n"
                    "  PopupMenu = Menu1\n"
                    "  object Menu1: TTestMenu\n"
                    "  end\n"
                    "  object Gadget1: TGadget\n"
                    "    Count = 13\n"
                    "  end\n"
                    "end\n"),
               EOutOfResources);
  // Menu1 and Gadget1, created by this read, are freed, while Kept, created before it, stays.
  ASSERT_EQ(form.ComponentCount(), 1);
  EXPECT_EQ(form.Components(0), kept);

  // This layout fails after reading, during the after-load notifications; the thrown type is only
  // checked to be Exception.
  EXPECT_THROW(Read("object Form1: TTestForm\n"
                    "  PopupMenu = Menu1\n"
                    "  object Menu1: TTestMenu\n"
                    "  end\n"
                    "  object Gadget1: TGadget\n"
                    "    Caption = 'fail when loaded'\n"
                    "  end\n"
                    "end\n"),
               Exception);
  EXPECT_EQ(form.ComponentCount(), 1);
  // The reference to the freed menu went with it.
  EXPECT_EQ(form.PopupMenu(), nullptr);
  // The loading flag is cleared even though the failure came after reading ended.
  EXPECT_FALSE(form.ComponentState().Contains(TComponentStateFlag::csLoading));
}

// The form is built in code rather than read, so each case can set up a state that no layout could
// produce.
TEST_F(StoredLayouts, StateThatCouldNotBeReadBackIsNotWritten) {
  form.SetName("Form1");
  auto* gadget = new TGadget(&form);
  gadget->SetName("Gadget1");
  // Options.Label has no stored default, so it is always written.
  EXPECT_EQ(WriteLayout(form),
            "object Form1: TTestForm\n  object Gadget1: TGadget\n    Options.Label = 'none'\n  end\nend\n");

  struct Case {
    const char* Name;
    std::function<void()> Break;
    std::function<void()> Mend;
    const char* Message;
  };
  TTestForm elsewhere;
  auto* outsider = new TGadget(&elsewhere);
  outsider->SetName("Outsider");
  TGadget* unnamed = nullptr;
  // Each Break makes exactly one piece of state unwritable and its Mend undoes it, so the next
  // case starts again from a form that can be written.
  const Case cases[] = {
      {"reference outside the root", [&] { gadget->SetBuddy(outsider); }, [&] { gadget->SetBuddy(nullptr); },
       "cannot write Gadget1.Buddy: it refers to Outsider, which Form1 does not own"},
      {"handler bound in code", [&] { gadget->FOnClick = TNotifyEvent([](TObject*) {}); },
       [&] { gadget->FOnClick = nullptr; }, "cannot write Gadget1.OnClick: event 'OnClick' of TGadget has a handler"},
      {"ordinal without identifier", [&] { gadget->SetFruit(static_cast<TFruit>(7)); },
       [&] { gadget->SetFruit(frApple); }, "cannot write Gadget1.Fruit: property 'Fruit' of TGadget holds 7"},
      {"set element without identifier", [&] { gadget->FBasket = TFruits::FromMask(0x81); },
       [&] { gadget->FBasket = TFruits{frApple}; }, "cannot write Gadget1.Basket"},
      {"unnamed component", [&] { unnamed = new TGadget(&form); }, [&] { delete unnamed; },
       "a component of class TGadget owned by Form1 has no name"},
      {"unnamed root", [&] { form.SetName(""); }, [&] { form.SetName("Form1"); },
       "the root component of class TTestForm has no name"},
  };
  // WriteLayout must throw EWriteError for each broken state; the Mend after the try block runs
  // whether the write failed or not.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    c.Break();
    try {
      WriteLayout(form);
      ADD_FAILURE() << "written";
    } catch (const EWriteError& error) {
      EXPECT_TRUE(error.Message().starts_with(c.Message)) << error.Message();
    }
    c.Mend();
  }
}

// ParseLayout only builds the tree of objects and properties, without a class registry, so class
// names such as TForm1 and TLabel need not be registered.
TEST(LayoutSyntax, ParsesTheDemoFormsLayout) {
  const LayoutObject layout = ParseLayout(
      "object Form1: TForm1\n"
      "  Left = 240\n"
      "  BorderIcons = [biSystemMenu, biMinimize]\n"
      "  Caption = 'AppBar demo'\n"
      "  Font.Color = clWindowText\n"
      "  Font.Height = -11\n"
      "  Font.Style = []\n"
      "  OnCreate = FormCreate\n"
      "  object Label4: TLabel\n"
      "    Caption = 'All AppBar''s settings will stored to \\Software\\AppBar registry key.'\n"
      "  end\n"
      "  object PopupMenu1: TPopupMenu\n"
      "    object DocktoTop1: TMenuItem\n"
      "      Caption = '&Dock to &Top'\n"
      "    end\n"
      "  end\n"
      "  object AppBar1: TAppBar\n"
      "    RegistrySaver.RegKey = '\\Software\\AppBar'\n"
      "  end\n"
      "end\n");
  EXPECT_EQ(layout.Name, "Form1");
  EXPECT_EQ(layout.ClassName, "TForm1");
  // Dotted paths such as Font.Color and Font.Height are separate entries, which makes seven
  // properties; Font.Height at index 4 holds the negative integer -11.
  ASSERT_EQ(layout.Properties.size(), 7u);
  EXPECT_EQ(std::get<LayoutSet>(layout.Properties[1].Value).Elements.size(), 2u);
  EXPECT_EQ(layout.Properties[4].Path, "Font.Height");
  EXPECT_EQ(std::get<int64_t>(layout.Properties[4].Value), -11);
  EXPECT_TRUE(std::get<LayoutSet>(layout.Properties[5].Value).Elements.empty());
  ASSERT_EQ(layout.Children.size(), 3u);
  // A doubled quote inside a string becomes one quote, and backslashes are kept as plain
  // characters.
  EXPECT_EQ(std::get<std::string>(layout.Children[0].Properties[0].Value),
            "All AppBar's settings will stored to \\Software\\AppBar registry key.");
  EXPECT_EQ(layout.Children[1].Children[0].Name, "DocktoTop1");
  // Line is 1-based and counts from the root's object line: DocktoTop1's object line is the 13th
  // line of the text.
  EXPECT_EQ(layout.Children[1].Children[0].Line, 13);
  EXPECT_EQ(std::get<std::string>(layout.Children[2].Properties[0].Value), "\\Software\\AppBar");
}

// Class names are matched without case, both when registering and when looking them up.
TEST(LayoutRegistry, ClassesAreFoundByNameAndAFactoryMustCreateItsClass) {
  TComponentClasses classes;
  classes.Register<TGadget>("TGadget");
  classes.Register<TGadget>("TGadget");  // again with the same factory: no change
  // A name that differs only in case from TGadget but comes with another factory is a clash, not a
  // new class.
  EXPECT_THROW(classes.Register<TTestMenu>("tgadget"), EFilerError);
  EXPECT_EQ(classes.Find("TGADGET"), &ConstructComponent<TGadget>);
  EXPECT_EQ(classes.Find("TTestMenu"), nullptr);

  // The registry accepts this, since the name is new; the mismatch is only found when the reader
  // uses the factory.
  classes.Register<TGadget>("TTestMenu");  // a mistaken registration
  TTestForm form;
  try {
    ReadLayout(form, "object Form1: TTestForm\n  object Menu1: TTestMenu\n  end\nend\n", classes);
    ADD_FAILURE() << "accepted";
  } catch (const EReadError& error) {
    EXPECT_EQ(error.Message(), "line 2: class TTestMenu is registered with a factory that creates TGadget");
  }
  EXPECT_EQ(form.ComponentCount(), 0);
}
}  // namespace
