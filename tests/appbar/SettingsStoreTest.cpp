// The bar's settings store: stored format, gates, failure rules and the saves
// wired to the form's messages, on a simulated registry file and on INI files
// in a temporary folder.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <cstdint>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "AppBarTestSupport.h"
#include "platform/forms/Exceptions.h"
#include "platform/forms/Label.h"
#include "platform/forms/LayoutReader.h"
#include "platform/forms/Registry.h"
#include "platform/sim/kernel32/AtomicFile.h"
#include "platform/sim/drivers/ProfileDriver.h"
#include "platform/sim/drivers/RegistryDriver.h"
#include "sim/RegistrySupport.h"
#include "sim/ScratchFolder.h"

using namespace appbar;
using namespace appbar::forms;

using namespace appbartest;

namespace {

// The key every test reads and writes directly under HKEY_CURRENT_USER or HKEY_LOCAL_MACHINE.
// Tests that set no key of their own expect the saver to use exactly this path.
constexpr const char* kKey = "Software\\CompanyName\\ProgramName\\AppBar";

// The nine values written under every gate, in the order they are written. The gate test builds
// each expected list from this group and the groups below, so the order of each vector is part of
// what is checked.
const std::vector<std::string> kCoreNames{"Left",        "Top",           "Right",     "Bottom",   "Rect DPI",
                                          "WindowState", "Always on Top", "Auto Hide", "Placement"};
const std::vector<std::string> kDockingNames{"Docking Enabled",  "Docking Width",     "Docking Height",
                                             "Docking MaxWidth", "Docking MaxHeight", "Docking MinWidth",
                                             "Docking MinHeight"};
// Unlike the docking, sizing and sliding groups, this group is missing from the first save's list.
// A saver left at its defaults therefore writes no float restrictions and no allowed edges.
const std::vector<std::string> kFloatNames{"Float Enabled", "Float MaxWidth", "Float MaxHeight", "Float MinWidth",
                                           "Float MinHeight"};
const std::vector<std::string> kSizingNames{"Sizing Enabled", "Sizing Horizontal Increment",
                                            "Sizing Vertical Increment"};
const std::vector<std::string> kSlidingNames{"Sliding Enabled", "Sliding Time"};

// Concatenates the lists in the order given. Expected lists are compared with ==, so the order
// here must match the order of the writes, not just the set of names.
std::vector<std::string> Join(std::initializer_list<const std::vector<std::string>*> parts) {
  std::vector<std::string> all;
  for (const auto* part : parts) all.insert(all.end(), part->begin(), part->end());
  return all;
}

// The stored names in the order the key enumerates them (the order written).
std::vector<std::string> StoredNames(HKEY root) {
  // Comes back empty when the key cannot be opened. Tests rely on this to mean that nothing was
  // saved at all.
  std::vector<std::string> names;
  KeyHandle key;
  if (OpenKey(root, kKey, key, KEY_READ) != ERROR_SUCCESS) return names;
  // Enumerates by index until RegEnumValue stops succeeding. Past the last value it returns
  // ERROR_NO_MORE_ITEMS, which ends the loop.
  for (DWORD index = 0;; ++index) {
    char name[256];
    DWORD size = sizeof name;
    if (RegEnumValue(key.get(), index, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    // On success RegEnumValue leaves size at the name's length without its terminator, so the
    // string is built from exactly that many characters.
    names.emplace_back(name, size);
  }
  return names;
}

// A value-initialised StoredValue comes back when the key cannot be opened. A comparison against a
// real type and bytes then fails rather than passing by accident.
StoredValue Stored(HKEY root, const char* name) {
  StoredValue value;
  KeyHandle key;
  if (OpenKey(root, kKey, key, KEY_READ) == ERROR_SUCCESS) QueryValue(key.get(), name, value);
  return value;
}

// The little-endian byte image of a REG_DWORD. For example, a Left of -20 is stored as 0xFFFFFFEC,
// which gives the bytes EC FF FF FF.
std::vector<BYTE> DwordBytes(uint32_t value) {
  return {static_cast<BYTE>(value), static_cast<BYTE>(value >> 8), static_cast<BYTE>(value >> 16),
          static_cast<BYTE>(value >> 24)};
}

// A stored enumeration is its ordinal.
template <typename Enum, typename = std::enable_if_t<std::is_enum_v<Enum>>>
std::vector<BYTE> DwordBytes(Enum value) {
  return DwordBytes(static_cast<uint32_t>(value));
}
// Lets tests write enumerators such as TAppBarPlacement::bpFloat straight into a value. The
// enumerator is cast to DWORD and handed to the DWORD overload.
template <typename Enum, typename = std::enable_if_t<std::is_enum_v<Enum>>>
LSTATUS SetDword(HKEY key, const char* name, Enum value) {
  return SetDword(key, name, static_cast<DWORD>(value));
}

// Removes the whole key, subkeys included, so each case starts with nothing stored.
void DeleteStoredKey(HKEY root) {
  TRegistry registry;
  registry.SetRootKey(root);
  registry.DeleteKey(kKey);
}

bool KeyExists(HKEY root) {
  KeyHandle key;
  return OpenKey(root, kKey, key, KEY_READ) == ERROR_SUCCESS;
}

}  // namespace

// Points the registry at a file inside the scratch folder and points the Windows and
// application-data directories inside it too. Every save and load in these tests then touches only
// files under the folder.
class SettingsStore : public AppBarTest {
 protected:
  void SetUp() override {
    AppBarTest::SetUp();
    // A failure here stops the test before any bar could write to a registry that was never
    // redirected.
    ASSERT_TRUE(sim::UseRegistryFile(folder / "registry.reg"));
    sim::UseWindowsDirectory(folder / "windows");
    sim::UseAppDataDirectory(folder / "appdata");
  }
  void TearDown() override {
    // The base teardown runs first, while the scratch registry and directories are still the ones
    // in use. The redirections are undone only after it.
    AppBarTest::TearDown();
    sim::UseWindowsDirectory({});
    sim::UseAppDataDirectory({});
    sim::ResetRegistry();
  }

  // A running bar whose saver uses an INI file in the scratch folder.
  TTestAppBar* StartIniBar() {
    // The registry stays the bar's store until Storage is switched here. File name and section are
    // set together because the load and save paths need all three.
    TTestAppBar* bar = StartBar();
    bar->RegistrySaver().Storage = TAppBarStorageType::useIniFile;
    bar->RegistrySaver().IniFileName = (folder / "bar.ini").string();
    bar->RegistrySaver().IniSection = "Bar";
    return bar;
  }
  std::string IniText() const { return ReadText(folder / "bar.ini"); }

  // Declared as a member so that its paths exist for SetUp and for every test body.
  ScratchFolder folder;
};

// The first save with default gates writes 23 values. Negative edges are stored as their
// two's-complement DWORDs: -20 becomes 0xFFFFFFEC and -5 becomes 0xFFFFFFFB.
TEST_F(SettingsStore, FirstSaveWritesTheDefaultGroupsInTableOrder) {
  TTestAppBar* bar = StartBar();
  bar->FloatRect() = RECT{-20, -5, 180, 145};
  bar->RegistrySaver().SaveSettings();

  // TaskIcon and TitleBar follow the nine core values, and the docking, sizing and sliding groups
  // come after them.
  EXPECT_EQ(StoredNames(HKEY_CURRENT_USER), (std::vector<std::string>{"Left",
                                                                      "Top",
                                                                      "Right",
                                                                      "Bottom",
                                                                      "Rect DPI",
                                                                      "WindowState",
                                                                      "Always on Top",
                                                                      "Auto Hide",
                                                                      "Placement",
                                                                      "TaskIcon",
                                                                      "TitleBar",
                                                                      "Docking Enabled",
                                                                      "Docking Width",
                                                                      "Docking Height",
                                                                      "Docking MaxWidth",
                                                                      "Docking MaxHeight",
                                                                      "Docking MinWidth",
                                                                      "Docking MinHeight",
                                                                      "Sizing Enabled",
                                                                      "Sizing Horizontal Increment",
                                                                      "Sizing Vertical Increment",
                                                                      "Sliding Enabled",
                                                                      "Sliding Time"}));
  // Only some values are checked by content. Among them are the defaults Docking MaxWidth 400 and
  // Sliding Time 200, which the other tests treat as the untouched state.
  EXPECT_EQ(Stored(HKEY_CURRENT_USER, "Left"), (StoredValue{REG_DWORD, DwordBytes(0xFFFFFFECu)}));
  EXPECT_EQ(Stored(HKEY_CURRENT_USER, "Top"), (StoredValue{REG_DWORD, DwordBytes(0xFFFFFFFBu)}));
  EXPECT_EQ(Stored(HKEY_CURRENT_USER, "Bottom"), (StoredValue{REG_DWORD, DwordBytes(145)}));
  EXPECT_EQ(Stored(HKEY_CURRENT_USER, "Always on Top"), (StoredValue{REG_DWORD, DwordBytes(1)}));
  EXPECT_EQ(Stored(HKEY_CURRENT_USER, "Placement"), (StoredValue{REG_DWORD, DwordBytes(TAppBarPlacement::bpFloat)}));
  EXPECT_EQ(Stored(HKEY_CURRENT_USER, "Docking MaxWidth"), (StoredValue{REG_DWORD, DwordBytes(400)}));
  EXPECT_EQ(Stored(HKEY_CURRENT_USER, "Sliding Time"), (StoredValue{REG_DWORD, DwordBytes(200)}));
}

// Compares the stored-settings table in docs/settings.md against
// TAppBarRegistrySaver::StoredValueNames(), in order.
TEST_F(SettingsStore, TheSettingsPageListsTheValuesInTheOrderTheLoadReadsThem) {
  // An administrator pre-sets a store from that table; the registry load
  // ends at the first value missing, so its order is part of the format.
  std::ifstream page(std::string(APPBAR_TEST_DATA_DIR) + "/../docs/settings.md");
  ASSERT_TRUE(page) << "docs/settings.md not found";
  std::vector<std::string> listed;
  bool inSection = false;
  // Any line starting with "# " toggles the section flag. Only rows under "# Stored settings" that
  // start with "| `" are collected.
  for (std::string line; std::getline(page, line);) {
    if (line.starts_with("# ")) inSection = line == "# Stored settings";
    if (!inSection || !line.starts_with("| `")) continue;
    // The first column names one value or several, each in backquotes.
    const std::string column = line.substr(1, line.find('|', 1) - 1);
    // Each pass takes the next pair of backquotes. For example, "`Left`, `Top`" yields Left and
    // then Top. Setting open to close makes the next search start after the closing backquote.
    for (size_t open = column.find('`'); open != std::string::npos; open = column.find('`', open + 1)) {
      const size_t close = column.find('`', open + 1);
      listed.push_back(column.substr(open + 1, close - open - 1));
      open = close;
    }
  }
  // This is the order in which the load reads the values. The docs table must list the same names
  // in that same order.
  const std::vector<std::string_view> read = TAppBarRegistrySaver::StoredValueNames();
  EXPECT_EQ(listed, std::vector<std::string>(read.begin(), read.end()));

  // Written as the table lists them, up to the placement, a store restores the rectangle.
  TTestAppBar* bar = StartBar();
  {
    // Only values up to Placement are stored, so the load stops at the first missing value after
    // it. The rectangle is read before that point and still applies.
    KeyHandle key = CreateKey(HKEY_CURRENT_USER, kKey);
    SetDword(key.get(), "WindowState", TWindowState::wsNormal);
    SetDword(key.get(), "Left", 100);
    SetDword(key.get(), "Top", 100);
    SetDword(key.get(), "Right", 500);
    SetDword(key.get(), "Bottom", 300);
    SetDword(key.get(), "Always on Top", 1);
    SetDword(key.get(), "Auto Hide", 0);
    SetDword(key.get(), "Placement", TAppBarPlacement::bpFloat);
  }
  // The load does nothing while the saver is disabled, as the design-mode test shows, so it is
  // enabled just before loading.
  bar->RegistrySaver().Enabled = true;
  bar->RegistrySaver().LoadSettings();
  // With a floating placement, the restored rectangle becomes the form's window rectangle.
  EXPECT_EQ(WindowRect(form->Handle()), (RECT{100, 100, 500, 300}));
}

// Each pass clears the key, leaves a single gate on and saves. Allowed Edges lands before TaskIcon
// and TitleBar, while every other group is written after them. Right and Bottom belong to the core
// list under every gate, rpFormSize or not.
TEST_F(SettingsStore, EachGateWritesItsGroupAndRightAndBottomAlwaysGo) {
  const std::vector<std::string> edges{"Allowed Edges"};
  const std::vector<std::string> tail{"TaskIcon", "TitleBar"};
  struct Case {
    TAppBarRestoreProperty gate;
    std::vector<std::string> names;
  };
  const std::vector<Case> cases{
      {TAppBarRestoreProperty::rpFormSize, Join({&kCoreNames, &tail})},
      {TAppBarRestoreProperty::rpAllowedEdges, Join({&kCoreNames, &edges, &tail})},
      {TAppBarRestoreProperty::rpDocking, Join({&kCoreNames, &tail, &kDockingNames})},
      {TAppBarRestoreProperty::rpFloatRestrictions, Join({&kCoreNames, &tail, &kFloatNames})},
      {TAppBarRestoreProperty::rpSizing, Join({&kCoreNames, &tail, &kSizingNames})},
      {TAppBarRestoreProperty::rpSliding, Join({&kCoreNames, &tail, &kSlidingNames})},
  };
  TTestAppBar* bar = StartBar();
  // Two edges are set so that the one-byte REG_BINARY checked at the end has a known content.
  bar->AllowedEdges = TAppBarEdges{TAppBarPlacement::bpLeft, TAppBarPlacement::bpFloat};
  for (const Case& c : cases) {
    DeleteStoredKey(HKEY_CURRENT_USER);
    bar->RegistrySaver().RestoreProperties = TAppBarRestoreProperties{c.gate};
    bar->RegistrySaver().SaveSettings();
    // The gate is printed as an int so that a failure message names the case that went wrong.
    EXPECT_EQ(StoredNames(HKEY_CURRENT_USER), c.names) << "gate " << int(c.gate);
  }
  // The loop ended on the sliding gate, so the key lacks Allowed Edges. This save adds it without
  // clearing the key first.
  bar->RegistrySaver().RestoreProperties = TAppBarRestoreProperties{TAppBarRestoreProperty::rpAllowedEdges};
  bar->RegistrySaver().SaveSettings();
  EXPECT_EQ(Stored(HKEY_CURRENT_USER, "Allowed Edges"), (StoredValue{REG_BINARY, {0x11}}));
}

// Saves a docked, decorated, tuned bar, scrambles it, and loads it back.
class SettingsRoundTrip : public SettingsStore, public ::testing::WithParamInterface<TAppBarStorageType> {};

// Every gate is on. Non-default values are saved, the bar is moved to other values, and then the
// store is loaded. OnDocking must fire exactly once, after the always-on-top flag, the auto-hide
// flag and the floating rectangle have been restored.
TEST_P(SettingsRoundTrip, RestoresEveryPropertyWithThePlacementAfterItsInputs) {
  // The parameter picks the INI store or the registry, so every check below runs against both.
  TTestAppBar* bar = GetParam() == TAppBarStorageType::useIniFile ? StartIniBar() : StartBar();
  TAppBarRegistrySaver& saver = bar->RegistrySaver();
  saver.RestoreProperties =
      TAppBarRestoreProperties{TAppBarRestoreProperty::rpAllowedEdges, TAppBarRestoreProperty::rpFormSize,
                               TAppBarRestoreProperty::rpDocking,      TAppBarRestoreProperty::rpFloatRestrictions,
                               TAppBarRestoreProperty::rpSizing,       TAppBarRestoreProperty::rpSliding};
  // Each value set here differs from the scrambled value set after the save. A restored property
  // can therefore only come from the store.
  bar->FloatRect() = RECT{40, 60, 290, 260};
  bar->SetAlwaysOnTop(false);
  bar->Docking().SetWidth(80);
  bar->Docking().MaxWidth = 500;
  bar->Docking().MinHeight = 7;
  bar->SetPlacement(TAppBarPlacement::bpLeft);
  bar->SetAutoHide(true);
  bar->AllowedEdges = TAppBarEdges{TAppBarPlacement::bpLeft, TAppBarPlacement::bpTop, TAppBarPlacement::bpFloat};
  bar->SetTaskIcon(TAppBarShowBehavior::sbShowAlways);
  bar->SetTitleBar(TAppBarShowBehavior::sbHideAlways);
  bar->FloatRestrictions().Enabled = true;
  bar->FloatRestrictions().SetMaxWidth(600);
  bar->FloatRestrictions().SetMinHeight(20);
  bar->Sizing().Enabled = false;
  bar->Sizing().VerticalIncrement = 3;
  bar->Sliding().Enabled = false;
  bar->Sliding().SlideTime = 50;
  saver.SaveSettings();

  // These are mostly the bar's defaults, such as kFloatRect, kAllEdges, a width of 32 and a
  // MaxWidth of 400. A value the load fails to set stays visibly wrong.
  bar->SetAutoHide(false);
  bar->SetPlacement(TAppBarPlacement::bpFloat);
  bar->SetAlwaysOnTop(true);
  bar->FloatRect() = kFloatRect;
  bar->AllowedEdges = kAllEdges;
  bar->SetTaskIcon(TAppBarShowBehavior::sbOnFloat);
  bar->SetTitleBar(TAppBarShowBehavior::sbOnFloat);
  bar->Docking().SetWidth(32);
  bar->Docking().MaxWidth = 400;
  bar->Docking().MinHeight = 0;
  bar->FloatRestrictions().Enabled = false;
  bar->FloatRestrictions().SetMaxWidth(0);
  bar->FloatRestrictions().SetMinHeight(0);
  bar->Sizing().Enabled = true;
  bar->Sizing().VerticalIncrement = 1;
  bar->Sliding().Enabled = true;
  bar->Sliding().SlideTime = 200;

  struct AtPlacement {
    bool alwaysOnTop;
    bool autoHide;
    RECT floatRect;
  };
  std::vector<AtPlacement> seen;
  // The handler records the bar's state at the moment the placement is applied. That is how the
  // test proves the placement's inputs were read first.
  bar->OnDocking = TAppBarDockingEvent([&](TObject*, TAppBarPlacement&) {
    seen.push_back({bar->AlwaysOnTop(), bar->AutoHide(), bar->FloatRect()});
  });
  saver.Enabled = true;
  saver.LoadSettings();
  // The handler captures locals by reference. Clearing it keeps later placement changes from
  // calling into them after the test body has ended.
  bar->OnDocking = {};

  // A single entry shows that the placement was applied once during the load, not once for each
  // restored input.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_FALSE(seen[0].alwaysOnTop);
  EXPECT_TRUE(seen[0].autoHide);
  EXPECT_EQ(seen[0].floatRect, (RECT{40, 60, 290, 260}));
  EXPECT_EQ(bar->PlacementInForce(), TAppBarPlacement::bpLeft);
  // WS_EX_TOPMOST being cleared shows that always-on-top went through its setter, so the window
  // itself changed and not just the flag.
  EXPECT_EQ(ExStyle(form->Handle()) & WS_EX_TOPMOST, 0u) << "through the setter";
  EXPECT_EQ(bar->AllowedEdges,
            (TAppBarEdges{TAppBarPlacement::bpLeft, TAppBarPlacement::bpTop, TAppBarPlacement::bpFloat}));
  EXPECT_EQ(bar->TaskIcon(), TAppBarShowBehavior::sbShowAlways);
  EXPECT_EQ(bar->TitleBar(), TAppBarShowBehavior::sbHideAlways);
  EXPECT_EQ(bar->Docking().Width(), 80);
  // The window is 80 wide while docked left, so the width went through Docking().SetWidth and
  // resized the docked form.
  EXPECT_EQ(WindowRect(form->Handle()).right - WindowRect(form->Handle()).left, 80) << "the width setter ran";
  EXPECT_EQ(bar->Docking().MaxWidth, 500);
  EXPECT_EQ(bar->Docking().MinHeight, 7);
  EXPECT_TRUE(bar->FloatRestrictions().Enabled);
  EXPECT_EQ(bar->FloatRestrictions().MaxWidth(), 600);
  EXPECT_EQ(bar->FloatRestrictions().MinHeight(), 20);
  EXPECT_FALSE(bar->Sizing().Enabled);
  EXPECT_EQ(bar->Sizing().VerticalIncrement, 3);
  EXPECT_FALSE(bar->Sliding().Enabled);
  EXPECT_EQ(bar->Sliding().SlideTime, 50);
}

INSTANTIATE_TEST_SUITE_P(BothStores, SettingsRoundTrip,
                         ::testing::Values(TAppBarStorageType::useRegistry, TAppBarStorageType::useIniFile),
                         [](const auto& info) {
                           // Gives each instantiation a readable name, IniFile or Registry.
                           return info.param == TAppBarStorageType::useIniFile ? "IniFile" : "Registry";
                         });

// Auto Hide is removed and Placement is changed to top. The registry load stops at the gap and
// keeps the scrambled values after it: Placement, TaskIcon and Sliding Time. The INI load skips
// the missing key and reads on.
TEST_F(SettingsStore, AMissingRegistryValueEndsTheLoadButAMissingIniKeyIsSkipped) {
  for (TAppBarStorageType storage : {TAppBarStorageType::useRegistry, TAppBarStorageType::useIniFile}) {
    SCOPED_TRACE(storage == TAppBarStorageType::useIniFile ? "INI file" : "registry");
    TTestAppBar* bar = storage == TAppBarStorageType::useIniFile ? StartIniBar() : StartBar();
    TAppBarRegistrySaver& saver = bar->RegistrySaver();
    bar->FloatRect() = RECT{10, 20, 230, 170};
    bar->SetAlwaysOnTop(false);
    bar->SetTaskIcon(TAppBarShowBehavior::sbHideAlways);
    bar->Sliding().SlideTime = 60;
    saver.SaveSettings();
    if (storage == TAppBarStorageType::useIniFile) {
      // A null value passed to WritePrivateProfileString deletes that key from the section.
      WritePrivateProfileString("Bar", "Auto Hide", nullptr, saver.IniFileName.c_str());
      WritePrivateProfileString("Bar", "Placement", "1", saver.IniFileName.c_str());
    } else {
      KeyHandle key;
      ASSERT_EQ(OpenKey(HKEY_CURRENT_USER, kKey, key), ERROR_SUCCESS);
      RegDeleteValue(key.get(), "Auto Hide");
      SetDword(key.get(), "Placement", TAppBarPlacement::bpTop);
    }
    // These values are changed back after the save. A value the load never reached stays as set
    // here.
    bar->FloatRect() = kFloatRect;
    bar->SetAlwaysOnTop(true);
    bar->SetTaskIcon(TAppBarShowBehavior::sbOnFloat);
    bar->Sliding().SlideTime = 200;

    saver.Enabled = true;
    saver.LoadSettings();
    EXPECT_EQ(bar->FloatRect(), (RECT{10, 20, 230, 170}));
    EXPECT_FALSE(bar->AlwaysOnTop());
    EXPECT_FALSE(bar->AutoHide());
    // Only the INI store reads past the gap. Values before the gap, such as the rectangle and
    // always-on-top, are restored in both stores.
    const bool readOn = storage == TAppBarStorageType::useIniFile;
    EXPECT_EQ(bar->PlacementInForce(), readOn ? TAppBarPlacement::bpTop : TAppBarPlacement::bpFloat);
    EXPECT_EQ(bar->TaskIcon(), readOn ? TAppBarShowBehavior::sbHideAlways : TAppBarShowBehavior::sbOnFloat);
    EXPECT_EQ(bar->Sliding().SlideTime, readOn ? 60 : 200);
    // The form is deleted so that the next pass starts a fresh bar with its own saver.
    delete form;
  }
}

// The rectangle is stored but WindowState is maximized, so the floating rectangle keeps
// kFloatRect. The width 70000 is narrowed to 16 bits, giving 70000 - 65536 = 4464. Docking Height
// is never stored, so the load ends there and the height stays 32.
TEST_F(SettingsStore, StoredValuesAreNarrowedAndAMaximisedFormSkipsTheRectangle) {
  TTestAppBar* bar = StartBar();
  {
    KeyHandle key = CreateKey(HKEY_CURRENT_USER, kKey);
    for (const char* name : {"Left", "Top", "Right", "Bottom"}) SetDword(key.get(), name, 5);
    SetDword(key.get(), "WindowState", TWindowState::wsMaximized);
    SetDword(key.get(), "Always on Top", 7);  // any non-zero is True
    SetDword(key.get(), "Auto Hide", 0);
    SetDword(key.get(), "Placement", TAppBarPlacement::bpFloat);
    SetDword(key.get(), "TaskIcon",
             0x100 + static_cast<DWORD>(TAppBarShowBehavior::sbShowAlways));  // only the low byte counts
    SetDword(key.get(), "TitleBar", TAppBarShowBehavior::sbOnFloat);
    SetDword(key.get(), "Docking Enabled", 1);
    SetDword(key.get(), "Docking Width", 70000);
  }
  // Always-on-top is cleared before loading, so reading it back as true proves that 7 counts as
  // true.
  bar->SetAlwaysOnTop(false);
  bar->RegistrySaver().Enabled = true;
  bar->RegistrySaver().LoadSettings();
  EXPECT_EQ(form->WindowState(), TWindowState::wsMaximized);
  EXPECT_EQ(bar->FloatRect(), kFloatRect);
  EXPECT_TRUE(bar->AlwaysOnTop());
  EXPECT_EQ(bar->TaskIcon(), TAppBarShowBehavior::sbShowAlways);
  EXPECT_EQ(bar->Docking().Width(), 4464);
  EXPECT_EQ(bar->Docking().Height(), 32) << "the load stopped at the missing height";
}

// Values outside their range are stored for WindowState, Placement, TaskIcon, TitleBar and Allowed
// Edges. Each keeps the bar's current value. Sliding Time is read after all of them and still
// becomes 75, which shows the load carried on.
TEST_F(SettingsStore, OutOfRangeValuesKeepTheCurrentOnesAndTheLoadGoesOn) {
  TTestAppBar* bar = StartBar();
  TAppBarRegistrySaver& saver = bar->RegistrySaver();
  // Without this gate, Allowed Edges would be neither written nor read, and the bad byte below
  // would never be seen.
  saver.RestoreProperties.Include(TAppBarRestoreProperty::rpAllowedEdges);
  bar->FloatRect() = RECT{50, 40, 250, 190};
  saver.SaveSettings();
  {
    KeyHandle key;
    ASSERT_EQ(OpenKey(HKEY_CURRENT_USER, kKey, key), ERROR_SUCCESS);
    SetDword(key.get(), "WindowState", 3);
    SetDword(key.get(), "Placement", 7);
    SetDword(key.get(), "TaskIcon", 3);
    SetDword(key.get(), "TitleBar", 0xFF);
    SetValue(key.get(), "Allowed Edges", REG_BINARY, {0x40});
    SetDword(key.get(), "Sliding Time", 75);
  }
  bar->FloatRect() = kFloatRect;
  // A non-default set of edges, so keeping it is distinguishable from a reset to kAllEdges.
  bar->AllowedEdges = TAppBarEdges{TAppBarPlacement::bpTop, TAppBarPlacement::bpFloat};
  saver.Enabled = true;
  saver.LoadSettings();
  EXPECT_EQ(form->WindowState(), TWindowState::wsNormal);
  EXPECT_EQ(bar->PlacementInForce(), TAppBarPlacement::bpFloat);
  // The rectangle was stored before the bad values and still takes effect on the floating form.
  EXPECT_EQ(WindowRect(form->Handle()), (RECT{50, 40, 250, 190})) << "the floating rectangle took effect";
  EXPECT_EQ(bar->TaskIcon(), TAppBarShowBehavior::sbOnFloat);
  EXPECT_EQ(bar->TitleBar(), TAppBarShowBehavior::sbOnFloat);
  EXPECT_EQ(bar->AllowedEdges, (TAppBarEdges{TAppBarPlacement::bpTop, TAppBarPlacement::bpFloat}));
  EXPECT_EQ(bar->Sliding().SlideTime, 75);

  // "No placement" is for code taking the bar out of the shell: stored, it is
  // as far out of range as any other, whatever the bytes above it.
  bar->SetPlacement(TAppBarPlacement::bpTop);
  // The three values cover a single set byte, 0x1FF, whose low byte matches 0xFF, and all bits
  // set. Each one must leave the top placement and the shell registration in place.
  for (DWORD stored : {0xFFu, 0x1FFu, 0xFFFFFFFFu}) {
    SCOPED_TRACE(stored);
    {
      KeyHandle key;
      ASSERT_EQ(OpenKey(HKEY_CURRENT_USER, kKey, key), ERROR_SUCCESS);
      SetDword(key.get(), "Placement", stored);
    }
    // The saver is still enabled from the first load, so each pass reloads the whole key with one
    // value changed.
    saver.LoadSettings();
    EXPECT_EQ(bar->PlacementInForce(), TAppBarPlacement::bpTop);
    EXPECT_TRUE(bar->Shell().Registered());
  }
}

// The work area here runs from 0,0 to 1024,738. For example, {2000,900,2200,1000} keeps its
// 200x100 size and is shifted to end at 1024,738, giving {824,638,1024,738}. Extreme INT32 edges
// must not overflow, and empty or inverted rectangles are ignored as if missing.
TEST_F(SettingsStore, AStoredFloatingRectangleIsBroughtWithinTheWorkArea) {
  const struct {
    RECT stored;
    RECT restored;
  } cases[] = {
      {{10, 20, 230, 170}, {10, 20, 230, 170}},          // inside: as stored
      {{2000, 900, 2200, 1000}, {824, 638, 1024, 738}},  // off the far corner: shifted, keeping its size
      {{-500, -400, -300, -300}, {0, 0, 200, 100}},      // off the near corner
      {{-10, 700, 2000, 800}, {0, 638, 1024, 738}},      // wider than the work area: cut to it
      {{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, {0, 0, 1024, 738}},
      {{INT32_MAX - 100, INT32_MIN, INT32_MAX, INT32_MIN + 50}, {924, 0, 1024, 50}},
      {{100, 100, 100, 200}, kFloatRect},  // empty: as if missing
      {{300, 100, 100, 200}, kFloatRect},  // inverted
      {{100, INT32_MAX, 300, INT32_MIN}, kFloatRect},
  };
  TTestAppBar* bar = StartBar();
  bar->RegistrySaver().Enabled = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.stored));
    // The rectangle is reset before each case, so the empty and inverted cases can expect
    // kFloatRect untouched.
    bar->FloatRect() = kFloatRect;
    {
      KeyHandle key = CreateKey(HKEY_CURRENT_USER, kKey);
      SetDword(key.get(), "WindowState", TWindowState::wsNormal);
      // A negative edge is stored as its two's-complement DWORD, and the load must read it back as
      // signed.
      SetDword(key.get(), "Left", static_cast<DWORD>(c.stored.left));
      SetDword(key.get(), "Top", static_cast<DWORD>(c.stored.top));
      SetDword(key.get(), "Right", static_cast<DWORD>(c.stored.right));
      SetDword(key.get(), "Bottom", static_cast<DWORD>(c.stored.bottom));
      SetDword(key.get(), "Always on Top", 1);
      SetDword(key.get(), "Auto Hide", 0);
      SetDword(key.get(), "Placement", TAppBarPlacement::bpFloat);
    }
    bar->RegistrySaver().LoadSettings();
    EXPECT_EQ(bar->FloatRect(), c.restored);
    EXPECT_EQ(WindowRect(form->Handle()), c.restored) << "where the form floats";
  }
}

// Every key the save wrote is rewritten to 2147483647 before loading. MinWidth reads as 65535.
// Placement keeps floating, since that number is out of range for it. The window must still fit
// inside 1024x738.
TEST_F(SettingsStore, EveryIniValueAtItsLargestKeepsTheFormWithinTheWorkArea) {
  // Limits far beyond the screen stay as read, but the form stays on it.
  TTestAppBar* bar = StartIniBar();
  TAppBarRegistrySaver& saver = bar->RegistrySaver();
  saver.Enabled = true;
  saver.RestoreProperties = {TAppBarRestoreProperty::rpAllowedEdges, TAppBarRestoreProperty::rpFormSize,
                             TAppBarRestoreProperty::rpDocking,      TAppBarRestoreProperty::rpFloatRestrictions,
                             TAppBarRestoreProperty::rpSizing,       TAppBarRestoreProperty::rpSliding};
  saver.SaveSettings();
  std::istringstream lines(IniText());
  // The key is everything before '='. The section header has no '=', so it is skipped.
  for (std::string line; std::getline(lines, line);) {
    const size_t equals = line.find('=');
    if (equals != std::string::npos)
      WritePrivateProfileString("Bar", line.substr(0, equals).c_str(), "2147483647", saver.IniFileName.c_str());
  }
  saver.LoadSettings();
  EXPECT_EQ(bar->FloatRestrictions().MinWidth(), 65535);
  EXPECT_EQ(bar->GetPlacement(), TAppBarPlacement::bpFloat);
  const RECT window = WindowRect(form->Handle());
  EXPECT_GE(window.left, 0);
  EXPECT_GE(window.top, 0);
  EXPECT_LE(window.right, 1024);
  EXPECT_LE(window.bottom, 738);
}

// Accepts decimal, 0x or 0X hex, $ hex and leading spaces. Trailing letters, a word, empty text, a
// bare 0x and a number too large to parse each leave the current value of 200.
TEST_F(SettingsStore, IniNumbersReadInEveryNotationAndGarbageKeepsTheValue) {
  const struct {
    const char* text;
    uint16_t expected;
  } cases[] = {{"123", 123},   {"0x1F", 31},  {"0X1f", 31}, {"$1F", 31}, {"  42", 42},
               {"12abc", 200}, {"word", 200}, {"", 200},    {"0x", 200}, {"99999999999", 200}};
  TTestAppBar* bar = StartIniBar();
  TAppBarRegistrySaver& saver = bar->RegistrySaver();
  saver.Enabled = true;
  for (const auto& c : cases) {
    // The slide time is reset before each case, so a kept value always shows as 200.
    bar->Sliding().SlideTime = 200;
    // The file is replaced wholly each time, so only this one key is present to be read.
    WriteText(folder / "bar.ini", std::string("[Bar]\nSliding Time=") + c.text + "\n");
    saver.LoadSettings();
    EXPECT_EQ(bar->Sliding().SlideTime, c.expected) << "'" << c.text << "'";
  }
}

// The INI store holds signed decimal text under the section header at the start of the file. Its
// keys follow the same write order as the registry values.
TEST_F(SettingsStore, IniFileHoldsDecimalText) {
  TTestAppBar* bar = StartIniBar();
  bar->FloatRect() = RECT{-3, 4, 100, 200};
  bar->RegistrySaver().SaveSettings();
  const std::string text = IniText();
  EXPECT_EQ(text.find("[Bar]"), 0u);
  EXPECT_NE(text.find("Left=-3"), std::string::npos);
  EXPECT_NE(text.find("Always on Top=1"), std::string::npos);
  EXPECT_NE(text.find("Sliding Time=200"), std::string::npos);
  EXPECT_LT(text.find("Left="), text.find("Sliding Time="));
}

// At run time SetRegLocation deletes the current-user key and writes all 23 values under local
// machine, even with the saver disabled. The Old subkey vanishing shows the target key was
// replaced, not merged.
TEST_F(SettingsStore, SetRegLocationMovesTheSettingsAtRunTimeOnly) {
  TTestAppBar* bar = StartBar();
  CreateKey(HKEY_CURRENT_USER, kKey);
  CreateKey(HKEY_LOCAL_MACHINE, (std::string(kKey) + "\\Old").c_str());
  ASSERT_FALSE(bar->RegistrySaver().Enabled);
  bar->RegistrySaver().SetRegLocation(TAppBarRegLocation::rlLocalMachine);
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER));
  EXPECT_EQ(StoredNames(HKEY_LOCAL_MACHINE).size(), 23u);
  KeyHandle old;
  EXPECT_NE(OpenKey(HKEY_LOCAL_MACHINE, (std::string(kKey) + "\\Old").c_str(), old), ERROR_SUCCESS);
  // The handle is released before the next move touches the key.
  old.Reset();

  // Repeating the current location moves nothing and rewrites nothing.
  bar->RegistrySaver().SetRegLocation(TAppBarRegLocation::rlLocalMachine);
  EXPECT_EQ(StoredNames(HKEY_LOCAL_MACHINE).size(), 23u) << "the same location changes nothing";

  // Read from a layout, the location is only stored.
  delete form;
  NewForm();
  ReadLayout(*form,
             "object Form1: THostForm\n  object AppBar1: TAppBar\n    RegistrySaver.RegLocation = rlLocalMachine\n"
             "  end\nend\n",
             BarClasses());
  EXPECT_EQ(StoredNames(HKEY_LOCAL_MACHINE).size(), 23u);
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER));
}

// Trailing backslashes are dropped, and a repeated backslash becomes one. A single leading
// backslash is kept, as in \\Software\\C. Input that reduces to nothing, such as "", "\\" or
// "\\\\\\", is refused and the previous key stays.
TEST_F(SettingsStore, SetRegKeyReducesTheKeyAndRefusesTheRootAsAnEmptyKey) {
  TTestAppBar* bar = StartBar();
  TAppBarRegistrySaver& saver = bar->RegistrySaver();
  const struct {
    const char* written;
    const char* stored;
  } cases[] = {{"\\Software\\A\\", "\\Software\\A"},
               {"Software\\B\\\\", "Software\\B"},
               {"", "Software\\B"},
               {"\\", "Software\\B"},
               {"\\\\", "Software\\B"},
               {"\\\\\\", "Software\\B"},
               {"Software\\\\B\\", "Software\\B"},
               {"\\\\Software\\\\C\\\\", "\\Software\\C"},
               {"Software\\C", "Software\\C"}};
  for (const auto& c : cases) {
    saver.SetRegKey(c.written);
    EXPECT_EQ(saver.RegKey(), c.stored) << "'" << c.written << "'";
  }
  // The next save uses the new key, and nothing was written meanwhile, least of all into the root.
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER));
  saver.SaveSettings();
  KeyHandle key;
  EXPECT_EQ(OpenKey(HKEY_CURRENT_USER, "Software\\C", key), ERROR_SUCCESS);
  char name[256];
  DWORD size = sizeof name;
  // The values under the root itself are enumerated. Finding none shows that no refused empty key
  // was ever saved into the root.
  EXPECT_EQ(RegEnumValue(HKEY_CURRENT_USER, 0, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
}

// A failed save raises an Exception whose message names the store and the system's reason. In the
// registry case, the message also names the first value, Left. Afterwards neither store holds any
// values.
TEST_F(SettingsStore, ARefusedSaveRaisesWithTheStoreAndTheReasonKeepingWhatCameBefore) {
  const std::string iniFile = (folder / "bar.ini").string();
  const std::string missingFolderFile = (folder / "missing" / "bar.ini").string();
  const std::string userKey = std::string("HKEY_CURRENT_USER\\") + kKey;
  const struct {
    const char* name;
    TAppBarStorageType storage;
    const std::string& file;
    std::string message;
  } cases[] = {
      {"a full disk under the INI file", TAppBarStorageType::useIniFile, iniFile,
       "The settings could not be saved to " + iniFile + ": There is not enough space on the disk."},
      {"an INI file in a missing folder", TAppBarStorageType::useIniFile, missingFolderFile,
       "The settings could not be saved to " + missingFolderFile + ": The system cannot find the path specified."},
      {"a full disk under the registry", TAppBarStorageType::useRegistry, iniFile,
       "The settings could not be saved to " + userKey +
           ": Failed to set data for 'Left': There is not enough space on the disk."},
  };
  TTestAppBar* bar = StartIniBar();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bar->RegistrySaver().Storage = c.storage;
    bar->RegistrySaver().IniFileName = c.file;
    // Each case starts from an existing empty key, so any value found later must have come from
    // this save.
    DeleteStoredKey(HKEY_CURRENT_USER);
    CreateKey(HKEY_CURRENT_USER, kKey);
    // A write is armed to fail only where the case's file is the INI file. The missing-folder case
    // fails on its own path instead.
    sim::FailNextFileWrite(c.file == iniFile, ERROR_DISK_FULL);
    try {
      bar->RegistrySaver().SaveSettings();
      ADD_FAILURE() << "no exception";
    } catch (const Exception& failure) {
      EXPECT_EQ(failure.Message(), c.message);
    }
    sim::FailNextFileWrite(false);
    EXPECT_EQ(IniText(), "") << "no key after the failing one";
    EXPECT_TRUE(StoredNames(HKEY_CURRENT_USER).empty());
  }

  bar->RegistrySaver().Storage = TAppBarStorageType::useRegistry;
  // A key the registry refuses: moving the settings to a root that refuses
  // them deletes the old key all the same, then reports the save.
  ASSERT_TRUE(sim::SetRootAccessDenied(HKEY_LOCAL_MACHINE, true));
  try {
    bar->RegistrySaver().SetRegLocation(TAppBarRegLocation::rlLocalMachine);
    ADD_FAILURE() << "no exception";
  } catch (const Exception& failure) {
    EXPECT_EQ(failure.Message(),
              std::string("The settings could not be saved to HKEY_LOCAL_MACHINE\\") + kKey + ": Access is denied.");
  }
  sim::SetRootAccessDenied(HKEY_LOCAL_MACHINE, false);
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER)) << "deleted although the other root refused";
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE));
  // failures collects the messages the bar reports instead of raising. It must stay empty here,
  // because the refusal came back as an exception.
  EXPECT_TRUE(failures.empty()) << "raised to the caller, not reported behind its back";
}

// A save with nothing changed touches no file, so the armed failure does not fire. The first
// changed value, Sliding Time, meets the failure, and its message names that value.
TEST_F(SettingsStore, ASaveWritesOnlyTheValuesThatChanged) {
  // Every file write is armed to fail: a save that writes nothing passes, and
  // the first value that changed is the one whose write fails.
  const std::string iniFile = (folder / "bar.ini").string();
  const std::string userKey = std::string("HKEY_CURRENT_USER\\") + kKey;
  const struct {
    const char* name;
    TAppBarStorageType storage;
    std::string failure;
  } cases[] = {
      {"registry", TAppBarStorageType::useRegistry,
       "The settings could not be saved to " + userKey +
           ": Failed to set data for 'Sliding Time': The system cannot write to the specified device."},
      {"INI file", TAppBarStorageType::useIniFile,
       "The settings could not be saved to " + iniFile + ": The system cannot write to the specified device."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a new bar, so the first save writes every value for its store.
    TTestAppBar* bar = StartIniBar();
    bar->RegistrySaver().Storage = c.storage;
    bar->RegistrySaver().RestoreProperties =
        TAppBarRestoreProperties{TAppBarRestoreProperty::rpAllowedEdges, TAppBarRestoreProperty::rpSliding};
    bar->RegistrySaver().SaveSettings();
    const std::string iniBefore = IniText();

    sim::FailNextFileWrite(true);
    // No value differs from what was saved, so no write reaches the armed failure.
    EXPECT_NO_THROW(bar->RegistrySaver().SaveSettings()) << "nothing changed, nothing written";
    bar->Sliding().SlideTime = 350;
    try {
      bar->RegistrySaver().SaveSettings();
      ADD_FAILURE() << "no exception";
    } catch (const Exception& failure) {
      EXPECT_EQ(failure.Message(), c.failure);
    }
    sim::FailNextFileWrite(false);
    // The file is compared whole, so the failed write must have left no part of its change behind.
    EXPECT_EQ(IniText(), iniBefore) << "the failed write left the file as it was";

    // With the failure disarmed, the same change saves. Reloading after zeroing the slide time
    // brings back 350.
    bar->RegistrySaver().SaveSettings();
    bar->Sliding().SlideTime = 0;
    bar->RegistrySaver().Enabled = true;
    bar->RegistrySaver().LoadSettings();
    EXPECT_EQ(bar->Sliding().SlideTime, 350);
    delete form;
  }
}

// Between two saves, the shared store is edited as text: Placement goes from 4 to 1 and Sliding
// Time from 200 to 350, which in the .reg text are dword:000000c8 and 0000015e. Because this bar
// only changes Always on Top, its second save must leave both edits in place.
TEST_F(SettingsStore, AnotherProgramsChangesToValuesThisOneLeftAloneStay) {
  const struct {
    const char* name;
    TAppBarStorageType storage;
    std::filesystem::path file;
    std::vector<std::pair<std::string, std::string>> otherProgram;  // its lines, before and after
    std::string ownChange;
  } cases[] = {
      {"registry",
       TAppBarStorageType::useRegistry,
       folder / "registry.reg",
       {{"\"Placement\"=dword:00000004", "\"Placement\"=dword:00000001"},
        {"\"Sliding Time\"=dword:000000c8", "\"Sliding Time\"=dword:0000015e"}},
       "\"Always on Top\"=dword:00000000"},
      {"INI file",
       TAppBarStorageType::useIniFile,
       folder / "bar.ini",
       {{"Placement=4", "Placement=1"}, {"Sliding Time=200", "Sliding Time=350"}},
       "Always on Top=0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TTestAppBar* bar = StartIniBar();
    bar->RegistrySaver().Storage = c.storage;
    bar->RegistrySaver().SaveSettings();

    // Another program sharing the store changes two values; this one changes
    // another value, one it saves before both of them.
    std::string text = ReadText(c.file);
    // Each edit must find its exact line, so the format of the saved text is checked as well.
    for (const auto& [before, after] : c.otherProgram) {
      const std::size_t at = text.find(before);
      ASSERT_NE(at, std::string::npos) << before << " in " << text;
      text.replace(at, before.size(), after);
    }
    WriteText(c.file, text);
    bar->SetAlwaysOnTop(false);
    bar->RegistrySaver().SaveSettings();

    const std::string saved = ReadText(c.file);
    for (const auto& [before, after] : c.otherProgram) EXPECT_NE(saved.find(after), std::string::npos) << saved;
    EXPECT_NE(saved.find(c.ownChange), std::string::npos) << saved;
    delete form;
  }
}

// The INI file holds 3000 sections shared with other programs. Loading must read and parse it
// once. The save that follows adds every value but must parse the file no further times.
TEST_F(SettingsStore, AnIniLoadReadsAndParsesItsFileOnceAndASaveParsesItNoMore) {
  // A large file that other programs share, last written a while ago.
  std::string text;
  for (int i = 0; i < 3000; ++i) text += "[Program " + std::to_string(i) + "]\r\nSetting=" + std::to_string(i) + "\r\n";
  const std::filesystem::path file = folder / "bar.ini";
  WriteText(file, text);
  std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));

  TTestAppBar* bar = StartIniBar();
  bar->RegistrySaver().Enabled = true;
  // The profile driver's counters are cumulative, so the test compares differences taken around
  // each step.
  const sim::ProfileFileUse start = sim::ProfileFileUseSoFar();
  bar->RegistrySaver().LoadSettings();
  const sim::ProfileFileUse loaded = sim::ProfileFileUseSoFar();
  EXPECT_EQ(loaded.reads - start.reads, 1u);
  EXPECT_EQ(loaded.parses - start.parses, 1u);

  bar->RegistrySaver().SaveSettings();
  // The new section is written with CRLF line ends, and Left is its first key.
  EXPECT_NE(IniText().find("[Bar]\r\nLeft="), std::string::npos) << "every value written";
  EXPECT_EQ(sim::ProfileFileUseSoFar().parses, loaded.parses) << "each write finds the file as the last one left it";
}

// The INI path lies in a folder that does not exist, so the save made when the window goes fails.
// It is reported through failures, and the window is still destroyed and unregistered from the
// shell.
TEST_F(SettingsStore, ASaveThatFailsAtCloseIsReportedAndTheBarStillLeaves) {
  TTestAppBar* bar = StartIniBar();
  bar->RegistrySaver().Enabled = true;
  bar->RegistrySaver().IniFileName = (folder / "missing" / "bar.ini").string();
  const HWND hwnd = form->Handle();
  DestroyWindow(hwnd);
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_FALSE(IsRegistered(hwnd));
  EXPECT_EQ(failures, (std::vector<std::string>{"The settings could not be saved to " +
                                                (folder / "missing" / "bar.ini").string() +
                                                ": The system cannot find the path specified."}));
  // Cleared so the fixture does not find a message it was not expecting.
  failures.clear();
}

// With no INI file name, an explicit load or save raises ".INI file not specified" before touching
// any store. Saves started by the form's messages report the same text through failures instead.
TEST_F(SettingsStore, AnIniStoreWithoutAFileNameRaisesBeforeTouchingAnything) {
  TTestAppBar* bar = StartIniBar();
  TAppBarRegistrySaver& saver = bar->RegistrySaver();
  saver.IniFileName.clear();
  saver.Enabled = true;
  saver.Options = TAppBarRegOptions{TAppBarRegOption::saveOnClose, TAppBarRegOption::saveOnMoveResize};
  // Each member function is called through its pointer, first the load and then the save.
  for (auto operation : {&TAppBarRegistrySaver::LoadSettings, &TAppBarRegistrySaver::SaveSettings}) {
    try {
      (saver.*operation)();
      ADD_FAILURE() << "no exception";
    } catch (const Exception& failure) {
      EXPECT_EQ(failure.Message(), ".INI file not specified");
    }
  }
  // With saveOnMoveResize, the end of a move loop triggers a save, and that save fails the same
  // way.
  SendMessage(form->Handle(), WM_ENTERSIZEMOVE, 0, 0);
  SendMessage(form->Handle(), WM_EXITSIZEMOVE, 0, 0);
  EXPECT_EQ(failures, (std::vector<std::string>{".INI file not specified"}));
  failures.clear();

  // Closing the form reports it the same way.
  delete form;
  EXPECT_EQ(failures, (std::vector<std::string>{".INI file not specified"}));
  failures.clear();

  // From a layout it fails the form's creation.
  NewForm();
  // With the saver enabled and set to the INI store, reading the layout raises the same exception.
  EXPECT_THROW(ReadLayout(*form,
                          "object Form1: THostForm\n  object AppBar1: TAppBar\n    RegistrySaver.Enabled = True\n"
                          "    RegistrySaver.Storage = useIniFile\n  end\nend\n",
                          BarClasses()),
               Exception);
  // The half-read bar would raise again as its window goes.
  if (auto* left = dynamic_cast<TAppBar*>(form->FindComponent("AppBar1"))) left->RegistrySaver().Enabled = false;
}

// A form whose label is wider than the client area its layout gives widens
// to hold it when it is created: the bar floats at that width. A stored
// rectangle is the user's (or one the desk cut and the user kept) and comes
// back as it was, however narrow; a bar stored docked starts at its
// thickness and floats at the stored rectangle once undocked.
TEST_F(SettingsStore, ABarFloatsAtTheWidthItsFormsLabelsNeed) {
  // For each case, the form is built from a layout whose label is wider than the 150-pixel client
  // area. The floating rectangle must equal the stored one, or, with nothing stored, the form's
  // left and top widened to WidthForLabels().
  struct Case {
    const char* name;
    std::optional<RECT> stored;
    TAppBarPlacement placement;
  };
  const Case cases[] = {
      {"nothing stored", std::nullopt, TAppBarPlacement::bpFloat},
      {"stored floating, narrower", RECT{60, 80, 210, 230}, TAppBarPlacement::bpFloat},
      {"stored docked, narrower", RECT{60, 80, 210, 230}, TAppBarPlacement::bpLeft},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sim::UseRegistryFile({});
    if (c.stored) {
      KeyHandle key = CreateKey(HKEY_CURRENT_USER, kKey);
      SetDword(key.get(), "WindowState", TWindowState::wsNormal);
      SetDword(key.get(), "Left", static_cast<DWORD>(c.stored->left));
      SetDword(key.get(), "Top", static_cast<DWORD>(c.stored->top));
      SetDword(key.get(), "Right", static_cast<DWORD>(c.stored->right));
      SetDword(key.get(), "Bottom", static_cast<DWORD>(c.stored->bottom));
      // The rectangle is recorded as taken at the default screen DPI.
      SetDword(key.get(), "Rect DPI", USER_DEFAULT_SCREEN_DPI);
      SetDword(key.get(), "Always on Top", 1);
      SetDword(key.get(), "Auto Hide", 0);
      SetDword(key.get(), "Placement", c.placement);
    }
    NewForm();
    ReadLayout(*form,
               "object Form1: THostForm\n  Left = 100\n  Top = 100\n  ClientWidth = 150\n  ClientHeight = 150\n"
               "  object Label1: TLabel\n    Left = 4\n    Top = 4\n"
               "    Caption = 'All AppBar''s settings will stored to \\Software\\AppBar registry key.'\n  end\n"
               "  object AppBar1: TAppBar\n    RegistrySaver.Enabled = True\n  end\nend\n",
               BarClasses());
    auto* bar = dynamic_cast<TTestAppBar*>(form->FindComponent("AppBar1"));
    ASSERT_NE(bar, nullptr);
    auto* label = dynamic_cast<TLabel*>(form->FindComponent("Label1"));
    ASSERT_NE(label, nullptr);
    // This is the width the label needs. It is used as the expected floating width when nothing is
    // stored.
    const int needed = form->WidthForLabels();
    ASSERT_GT(label->Left() + label->Width(), 150) << "the label is wider than the layout's client area";
    // The bar applies its placement again before the loop starts.
    bar->SetTaskIcon(TAppBarShowBehavior::sbHideAlways);
    form->Show();
    sim::RunUntilIdle();
    // The bottom edge is taken from the form itself, since only the width is being checked.
    const RECT floating = c.stored ? *c.stored : RECT{100, 100, 100 + needed, WindowRect(form->Handle()).bottom};
    EXPECT_EQ(bar->FloatRect(), floating);
    if (c.placement == TAppBarPlacement::bpFloat) {
      EXPECT_EQ(WindowRect(form->Handle()), floating);
      if (!c.stored) {
        EXPECT_LE(label->Left() + label->Width(), form->ClientWidth()) << "the label shows whole";
      }
    } else {
      // A docked bar's window must equal the strip CalcDockRect computes for its placement. Only
      // after undocking does it take the stored rectangle.
      RECT strip{};
      bar->CalcDockRect(c.placement, strip);
      EXPECT_EQ(WindowRect(form->Handle()), strip) << "docked at its thickness";
      bar->SetPlacement(TAppBarPlacement::bpFloat);
      EXPECT_EQ(WindowRect(form->Handle()), floating) << "undocked";
    }
    delete form;
    // Cleared after deletion, so nothing later uses the deleted form.
    form = nullptr;
  }
}

// Only WindowState and the four edges are stored. Reading a layout with the saver enabled loads
// them, and the rectangle comes back as {0,0,150,90}.
TEST_F(SettingsStore, ALayoutLoadsTheSettingsOnceRead) {
  {
    KeyHandle key = CreateKey(HKEY_CURRENT_USER, kKey);
    SetDword(key.get(), "WindowState", TWindowState::wsNormal);
    for (const char* name : {"Left", "Top"}) SetDword(key.get(), name, 0);
    SetDword(key.get(), "Right", 150);
    SetDword(key.get(), "Bottom", 90);
  }
  NewForm();
  ReadLayout(*form,
             "object Form1: THostForm\n  object AppBar1: TAppBar\n    RegistrySaver.Enabled = True\n  end\nend\n",
             BarClasses());
  auto* bar = dynamic_cast<TTestAppBar*>(form->FindComponent("AppBar1"));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->FloatRect(), (RECT{0, 0, 150, 90}));
}

// A bar made in code reads no layout, so nothing loads for it unless the
// program asks: it sets the store up and loads, in the form's constructor,
// before the message loop runs.
TEST_F(SettingsStore, ABarMadeInCodeLoadsWhenAskedRightAfterConstructionAndStartsWhereItWasLeft) {
  // The same key, file and section are used for both the save and the later load. The first form's
  // store is therefore the one the second reads.
  const auto useStore = [&](TAppBarRegistrySaver& saver, TAppBarStorageType storage) {
    saver.Enabled = true;
    saver.Storage = storage;
    saver.SetRegKey("Software\\My Company\\My Bar");
    saver.IniFileName = (folder / "bar.ini").string();
    saver.IniSection = "Bar";
  };
  const struct {
    const char* name;
    TAppBarStorageType storage;
    TAppBarPlacement placement;
    RECT expected;  // the form's window
  } cases[] = {
      {"registry, docked", TAppBarStorageType::useRegistry, TAppBarPlacement::bpLeft, {0, 0, 80, 738}},
      {"INI file, docked", TAppBarStorageType::useIniFile, TAppBarPlacement::bpBottom, {0, 668, 1024, 738}},
      {"registry, floating", TAppBarStorageType::useRegistry, TAppBarPlacement::bpFloat, {40, 60, 290, 260}},
      {"INI file, floating", TAppBarStorageType::useIniFile, TAppBarPlacement::bpFloat, {40, 60, 290, 260}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    {
      // The first form saves its state and is deleted before the second form is built.
      TTestAppBar* bar = StartBar();
      useStore(bar->RegistrySaver(), c.storage);
      bar->FloatRect() = RECT{40, 60, 290, 260};
      bar->Docking().SetWidth(80);
      bar->Docking().SetHeight(70);
      bar->SetPlacement(c.placement);
      bar->RegistrySaver().SaveSettings();
      delete form;
    }

    // The program's own defaults first, then what the user left wins.
    NewForm();
    // The program's defaults are set before loading: width 64, docked right and auto-hide. The
    // stored state must replace all three.
    auto* bar = new TTestAppBar(form);
    bar->Docking().SetWidth(64);
    bar->SetPlacement(TAppBarPlacement::bpRight);
    bar->SetAutoHide(true);
    useStore(bar->RegistrySaver(), c.storage);
    // Called straight after construction, before any message is handled, just as a form's
    // constructor would call it.
    bar->RegistrySaver().LoadSettings();
    EXPECT_FALSE(bar->AutoHide());
    EXPECT_EQ(bar->GetPlacement(), c.placement) << "before the message loop";
    EXPECT_EQ(WindowRect(form->Handle()), c.expected) << "before the message loop";

    // The loop starts: the form shows and the messages the bar posted itself are handled.
    ShowWindow(app->Handle(), SW_SHOW);
    form->Show();
    sim::RunUntilIdle();
    EXPECT_EQ(bar->GetPlacement(), c.placement);
    EXPECT_EQ(WindowRect(form->Handle()), c.expected);
    // Only a docked bar reserves a strip of the screen, and that strip must equal its window.
    const std::optional<sim::ReservedStrip> strip = Reservation(form->Handle());
    EXPECT_EQ(strip.has_value(), c.placement != TAppBarPlacement::bpFloat);
    if (strip) {
      EXPECT_EQ(strip->rect, c.expected);
    }
    // A bar docked to the bottom lowers the work-area bottom to 668. No placement leaves anything
    // reserved on the right edge the program first asked for.
    EXPECT_EQ(WorkArea().bottom, c.placement == TAppBarPlacement::bpBottom ? 668 : 738);
    EXPECT_EQ(WorkArea().right, 1024) << "nothing is left of the right edge the program asked for first";
    EXPECT_EQ(sim::AutoHideBar(ABE_RIGHT), nullptr);
    delete form;
    form = nullptr;
  }
}

TEST_F(SettingsStore, TheFormsMessagesSaveWhenEnabledWithTheirOption) {
  NewForm();
  auto* bar = new TTestAppBar(form);
  bar->RegistrySaver().Enabled = true;
  bar->RegistrySaver().Options = TAppBarRegOptions{TAppBarRegOption::saveOnMoveResize};
  // The loop is run until idle, after which one save of all 23 values is expected.
  sim::RunUntilIdle();
  EXPECT_EQ(StoredNames(HKEY_CURRENT_USER).size(), 23u) << "once right after start";

  DeleteStoredKey(HKEY_CURRENT_USER);
  // Without saveOnClose, ending the session saves nothing.
  SendMessage(form->Handle(), WM_QUERYENDSESSION, 0, 0);
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER)) << "not without saveOnClose";
  // Leaving the move loop saves, because saveOnMoveResize is set.
  SendMessage(form->Handle(), WM_ENTERSIZEMOVE, 0, 0);
  SendMessage(form->Handle(), WM_EXITSIZEMOVE, 0, 0);
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER)) << "at the end of a move loop";

  // With only saveOnClose, a move loop saves nothing, while ending the session saves.
  bar->RegistrySaver().Options = TAppBarRegOptions{TAppBarRegOption::saveOnClose};
  DeleteStoredKey(HKEY_CURRENT_USER);
  SendMessage(form->Handle(), WM_ENTERSIZEMOVE, 0, 0);
  SendMessage(form->Handle(), WM_EXITSIZEMOVE, 0, 0);
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER));
  SendMessage(form->Handle(), WM_QUERYENDSESSION, 0, 0);
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER)) << "the session ends";

  DeleteStoredKey(HKEY_CURRENT_USER);
  // While the saver is disabled, ending the session saves nothing.
  bar->RegistrySaver().Enabled = false;
  SendMessage(form->Handle(), WM_QUERYENDSESSION, 0, 0);
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER)) << "not while disabled";
  bar->RegistrySaver().Enabled = true;
  // Destroying the window saves once the saver is enabled again.
  DestroyWindow(form->Handle());
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER)) << "the window goes";
}

// A disabled load ignores a stored maximized state. In design mode, an enabled load, a save and
// SetRegLocation all leave both roots untouched. The location is only recorded in the saver.
TEST_F(SettingsStore, DesignModeAndADisabledLoadLeaveTheStoreAlone) {
  {
    KeyHandle key = CreateKey(HKEY_CURRENT_USER, kKey);
    SetDword(key.get(), "WindowState", TWindowState::wsMaximized);
  }
  TTestAppBar* bar = StartBar();
  bar->RegistrySaver().LoadSettings();
  EXPECT_EQ(form->WindowState(), TWindowState::wsNormal) << "disabled";
  delete form;

  NewForm([](THostForm& host) { host.EnterDesignMode(); });
  bar = new TTestAppBar(form);
  bar->RegistrySaver().Enabled = true;
  bar->RegistrySaver().LoadSettings();
  EXPECT_EQ(form->WindowState(), TWindowState::wsNormal);
  // The key is deleted first, so its absence after the save proves nothing was written.
  DeleteStoredKey(HKEY_CURRENT_USER);
  bar->RegistrySaver().SaveSettings();
  bar->RegistrySaver().SetRegLocation(TAppBarRegLocation::rlLocalMachine);
  EXPECT_EQ(bar->RegistrySaver().RegLocation(), TAppBarRegLocation::rlLocalMachine) << "only stored";
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER));
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE));
}

// Without rpFormSize, Right and Bottom are still written but not read back. Left and Top are read,
// so the rectangle becomes {10,20} joined to kFloatRect's right and bottom.
TEST_F(SettingsStore, WithoutFormSizeRightAndBottomAreWrittenButNotRead) {
  TTestAppBar* bar = StartBar();
  TAppBarRegistrySaver& saver = bar->RegistrySaver();
  saver.RestoreProperties.Exclude(TAppBarRestoreProperty::rpFormSize);
  bar->FloatRect() = RECT{10, 20, 400, 300};
  saver.SaveSettings();
  EXPECT_EQ(Stored(HKEY_CURRENT_USER, "Right"), (StoredValue{REG_DWORD, DwordBytes(400)}));

  bar->FloatRect() = kFloatRect;
  saver.Enabled = true;
  saver.LoadSettings();
  EXPECT_EQ(bar->FloatRect(), (RECT{10, 20, kFloatRect.right, kFloatRect.bottom}));
}
