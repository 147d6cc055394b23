/*
 * Tests published property tables and the text access to them. WritePropertyText parses a value in
 * layout syntax, checks it against the property and sets it through the setter or field, and
 * ReadPropertyText formats the current value back in the layout syntax. Paths are dotted, start at
 * a component owned by the root or at a property of the root itself, and match names without case.
 * The fixture builds a named form with two gadgets and a menu so that paths and references
 * resolve. Further tests cover binding events to the root's published methods by name,
 * TNotifyEvent and TFruits set masks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/TestClasses.h"
#include "platform/forms/Exceptions.h"
#include "platform/forms/PropertyPath.h"
#include "platform/forms/PropertyTable.h"
#include "platform/forms/PublishedMethods.h"

using namespace appbar::forms;

namespace {
// Collects names in the table's own iteration order, which is the published order the writer uses.
std::vector<std::string> NamesOf(const PropertyTable& table) {
  std::vector<std::string> names;
  for (const Property& property : table) names.push_back(property.Name());
  return names;
}

class PublishedProperties : public testing::Test {
 protected:
  // Names are set in the constructor body, after the member initializers have created the
  // components, because paths and references find components by name.
  PublishedProperties() {
    form.SetName("Form1");
    gadget->SetName("Gadget1");
    other->SetName("Gadget2");
    menu->SetName("Menu1");
  }

  TTestForm form;
  TGadget* gadget = new TGadget(&form);
  TGadget* other = new TGadget(&form);
  TTestMenu* menu = new TTestMenu(&form);
};

TEST_F(PublishedProperties, TablesListInheritedPropertiesFirstAndRedeclaredOnesInTheirPlace) {
  // TComponent's Name and Tag come first, ahead of TGadget's own properties.
  EXPECT_EQ(NamesOf(TGadget::Properties()),
            (std::vector<std::string>{"Name", "Tag", "Count", "Size", "Visible", "Caption", "Fruit", "Basket", "Color",
                                      "Options", "Buddy", "OnClick", "OnPick"}));
  // An object's PublishedProperties returns the class's table itself, not a copy.
  EXPECT_EQ(&gadget->PublishedProperties(), &TGadget::Properties());

  // TQuietOptions redeclares Enabled with a default of 0; the name list is unchanged, so the
  // redeclared property keeps index 0 instead of being appended.
  const PropertyTable& quiet = TQuietOptions::Properties();
  EXPECT_EQ(NamesOf(quiet), NamesOf(TTestOptions::Properties()));
  EXPECT_EQ(quiet.IndexOf("ENABLED"), 0);
  EXPECT_EQ(quiet[0].Default(), PropertyValue(int64_t{0}));
  EXPECT_EQ(TTestOptions::Properties()[0].Default(), PropertyValue(int64_t{1}));
  // Label has no stored default, which is why the writer always writes it.
  EXPECT_FALSE(quiet.Find("Label")->Default().has_value());
  // Name is not stored as a property; a layout gives it on the object line instead.
  EXPECT_FALSE(TComponent::Properties().Find("Name")->Stored());

  // Two properties whose names differ only in case cannot share a table.
  EXPECT_THROW(PropertyTable({Property::Word("Size", 1, &TGadget::FSize), Property::Word("size", 1, &TGadget::FSize)}),
               EPropertyError);
  // A stored default must fit its property.
  EXPECT_THROW(Property::Word("Size", 70000, &TGadget::FSize), EPropertyError);
  // The ordinal 3 is refused as a TFruit value here, as it is when written by text below.
  EXPECT_THROW(Property::Enumeration("Fruit", FruitType, 3, &TGadget::Fruit, &TGadget::SetFruit), EPropertyError);
}

TEST_F(PublishedProperties, WritingByPathGoesThroughTheAccessor) {
  WritePropertyText(form, "Gadget1.Count", "-7");
  WritePropertyText(form, "Gadget1.Options.Width", "64");
  // The journal gets entries only from setters, so Size and Options.Enabled leave none.
  WritePropertyText(form, "Gadget1.Size", "300");  // direct: no setter
  WritePropertyText(form, "Left", "240");          // a property of the root itself
  // Lower-case component and property names resolve just as the declared ones do.
  WritePropertyText(form, "gadget1.options.enabled", "false");
  EXPECT_EQ(form.Journal, (std::vector<std::string>{"Gadget1.Count", "Gadget1.Options.Width", "Form1.Left"}));
  EXPECT_EQ(gadget->Count(), -7);
  EXPECT_EQ(gadget->Options().Width(), 64);
  EXPECT_EQ(gadget->FSize, 300);
  EXPECT_EQ(form.Left(), 240);
  EXPECT_FALSE(gadget->Options().FEnabled);
}

TEST_F(PublishedProperties, ValuesAreWrittenAndReadInTheLayoutSyntax) {
  struct Case {
    const char* Path;
    const char* Written;
    const char* Read;
  };
  // Read shows the canonical form of what was written: hex $FFFF reads as 65535, ordinal 1 as
  // frBanana, the number 0 in a set as frApple with elements in ordinal order, a number equal to a
  // named color's value as that name, and component and method names in their declared case.
  const Case cases[] = {
      {"Gadget1.Count", "-2147483648", "-2147483648"},
      {"Gadget1.Size", "$FFFF", "65535"},
      {"Gadget1.Visible", "FALSE", "False"},
      {"Gadget1.Caption", "'it''s'#13#10'done'", "'it''s'#13#10'done'"},
      {"Gadget1.Caption", "''", "''"},
      {"Gadget1.Fruit", "frcherry", "frCherry"},
      {"Gadget1.Fruit", "1", "frBanana"},
      {"Gadget1.Basket", "[frCherry, 0]", "[frApple, frCherry]"},
      {"Gadget1.Basket", "[]", "[]"},
      {"Gadget1.Color", "clRed", "clRed"},
      {"Gadget1.Color", "$FF000008", "clWindowText"},
      {"Gadget1.Color", "123456", "123456"},
      {"Gadget1.Options.Label", "'x'", "'x'"},
      {"Gadget1.Buddy", "Gadget2", "Gadget2"},
      {"Gadget1.Buddy", "nil", "nil"},
      {"PopupMenu", "menu1", "Menu1"},
      {"Gadget1.OnClick", "GadgetClick", "GadgetClick"},
      {"Gadget1.OnClick", "nil", "nil"},
      {"Tag", "5", "5"},
  };
  // Cases are applied in order to the same form, so a later case for a property overwrites the
  // earlier one.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Path) + " = " + c.Written);
    WritePropertyText(form, c.Path, c.Written);
    EXPECT_EQ(ReadPropertyText(form, c.Path), c.Read);
  }
}

// Each value fails a check of the path, the syntax, the range, the identifiers, the component
// class or the method signature, and is expected to raise EPropertyError before anything is set.
TEST_F(PublishedProperties, ValuesThatDoNotFitAreRefusedBeforeTheSetterRuns) {
  struct Case {
    const char* Path;
    const char* Value;
    const char* Message;
  };
  // Count accepts -2147483648 but not 2147483648, while a number of twenty digits fails earlier,
  // as too large to parse at all.
  const Case cases[] = {
      {"Gadget1.Widht", "1", "unknown property 'Widht' of TGadget"},
      {"Gadget1.Options.Widht", "1", "unknown property 'Widht' of TTestOptions"},
      {"Gadget1.Count.Low", "1", "property 'Count' of TGadget has no properties of its own"},
      {"Gadget1..Count", "1", "invalid property path"},
      {"Gadget1.Options.Width", "65536", "65536 is out of range 0..65535"},
      {"Gadget1.Options.Width", "-1", "-1 is out of range 0..65535"},
      {"Gadget1.Count", "2147483648", "2147483648 is out of range"},
      {"Gadget1.Count", "'7'", "property 'Count' of TGadget takes an integer, not '7'"},
      {"Gadget1.Count", "7 8", "malformed value"},
      {"Gadget1.Count", "99999999999999999999", "number too large"},
      {"Gadget1.Visible", "1", "takes True or False"},
      {"Gadget1.Caption", "'open", "unterminated string"},
      {"Gadget1.Fruit", "frMango", "unknown identifier 'frMango' for property 'Fruit' of TGadget"},
      {"Gadget1.Fruit", "3", "3 is no value of TFruit"},
      {"Gadget1.Basket", "[frApple, frMango]", "unknown identifier 'frMango'"},
      {"Gadget1.Basket", "frApple", "takes a set of TFruit"},
      {"Gadget1.Color", "clPlaid", "unknown identifier 'clPlaid'"},
      {"Gadget1.Options", "1", "property 'Options' of TGadget is an object"},
      {"Gadget1.Buddy", "Gadget9", "unknown component 'Gadget9' for property 'Buddy' of TGadget"},
      {"Gadget1.Buddy", "Menu1", "component 'Menu1' of class TTestMenu does not fit property 'Buddy' of TGadget"},
      {"Gadget1.OnClick", "GadgetClik", "unknown method 'GadgetClik' of TTestForm for event 'OnClick' of TGadget"},
      {"Gadget1.OnClick", "GadgetPick", "method 'GadgetPick' does not match the parameters of event 'OnClick'"},
      {"Gadget1.OnClick", "'GadgetClick'", "takes a method name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Path) + " = " + c.Value);
    try {
      WritePropertyText(form, c.Path, c.Value);
      ADD_FAILURE() << "accepted";
    } catch (const EPropertyError& error) {
      EXPECT_NE(error.Message().find(c.Message), std::string::npos) << error.Message();
    }
  }
  // No setter ran for any refused value, so the journal stays empty.
  EXPECT_TRUE(form.Journal.empty());
  // Width still holds its default of 32 and OnClick is still empty.
  EXPECT_EQ(gadget->Options().Width(), 32);
  EXPECT_FALSE(gadget->FOnClick);
}

TEST_F(PublishedProperties, SetterFailuresPassUnchanged) {
  // The test gadget's Count setter throws EOutOfResources for 13, and the type passes through
  // unchanged, not as EPropertyError.
  EXPECT_THROW(WritePropertyText(form, "Gadget1.Count", "13"), EOutOfResources);
}

TEST_F(PublishedProperties, EventsBoundByNameRunThePublishedMethodOnTheRoot) {
  WritePropertyText(form, "Gadget1.OnPick", "GadgetPick");
  ASSERT_TRUE(gadget->FOnPick);
  EXPECT_EQ(gadget->FOnPick.MethodName(), "GadgetPick");
  TFruit fruit = frApple;
  gadget->FOnPick(gadget, fruit);  // a var parameter: the handler may change it
  // GadgetPick sets its var parameter to frCherry, and the change reaches the caller's variable.
  EXPECT_EQ(fruit, frCherry);

  // The name is matched without case, but the bound event keeps the declared spelling.
  WritePropertyText(form, "Gadget1.OnClick", "gadgetclick");
  EXPECT_EQ(gadget->FOnClick.MethodName(), "GadgetClick");
  gadget->SetFruit(frBanana);  // fires OnClick
  EXPECT_EQ(form.Journal.back(), "GadgetClick Gadget1");

  // A method table belongs to its class: binding on another object is refused.
  const PublishedMethod* click = TTestForm::Methods().Find("GadgetClick");
  // The third argument is a TGadget, not an object of the class the method table belongs to, so
  // the binding is refused.
  EXPECT_THROW(TGadget::Properties().Find("OnClick")->BindEvent(*gadget, *click, *other), EPropertyError);
}

TEST(Events, AreEmptyUntilAssignedAndCallTheirHandler) {
  TNotifyEvent event;
  EXPECT_FALSE(event);
  TObject* seen = nullptr;
  event = TNotifyEvent([&seen](TObject* sender) { seen = sender; });
  ASSERT_TRUE(event);
  // A handler given as a lambda has no method name.
  EXPECT_TRUE(event.MethodName().empty());
  TTestMenu sender(nullptr);
  event(&sender);
  EXPECT_EQ(seen, &sender);
  event = nullptr;
  EXPECT_FALSE(event);

  TTestForm form;
  // Binds the form's published method under its name, so the event both calls it on the form and
  // reports the name.
  const TNotifyEvent bound(&form, &TTestForm::FormCreate, "FormCreate");
  bound(&form);
  EXPECT_EQ(form.Journal, (std::vector<std::string>{"FormCreate"}));
  EXPECT_EQ(bound.MethodName(), "FormCreate");
}

// Ordinals frApple = 0, frBanana = 1 and frCherry = 2 take bits 0, 1 and 2, so {frApple, frCherry}
// is 0b101; + is union (0b111 = 7), - difference and * intersection.
TEST(Sets, AreOneByteMasksWithBitNForOrdinalN) {
  constexpr TFruits basket{frApple, frCherry};
  static_assert(basket.Mask() == 0b101);
  EXPECT_TRUE(basket.Contains(frCherry));
  EXPECT_FALSE(basket.Contains(frBanana));
  EXPECT_EQ(basket + TFruits{frBanana}, TFruits::FromMask(7));
  EXPECT_EQ(basket - TFruits{frApple}, TFruits{frCherry});
  EXPECT_EQ(basket * (TFruits{frApple, frBanana}), TFruits{frApple});
  TFruits changed = basket;
  // Exclude and Include can be chained: 0b101 without frApple is 0b100, and with frBanana it
  // becomes 0b110.
  changed.Exclude(frApple).Include(frBanana);
  EXPECT_EQ(changed.Mask(), 0b110);
  EXPECT_TRUE(TFruits{}.Empty());
}
}  // namespace
