// Keeps the bar's settings between runs, as values of one registry key or as
// keys of one section of an INI file. Both stores share one list of values, so
// their names, order and gates cannot drift apart.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "AppBar/AppBar.h"
#include "AppBar/AppBarOptions.h"
#include "platform/forms/Exceptions.h"
#include "platform/forms/Form.h"
#include "platform/forms/IniFile.h"
#include "platform/forms/IniInteger.h"
#include "platform/forms/Registry.h"
#include "platform/forms/SystemErrorText.h"

namespace appbar {

using namespace forms;

namespace {

constexpr std::string_view kIniFileNotSpecified = ".INI file not specified";

using KnownValues = std::map<std::string, int32_t, std::less<>>;

// Writes `value` through `write` unless the store holds it already as
// `stored` (nullopt: nothing readable), or holds a value another program saved
// since this one last loaded or saved its own, which this one has not changed
// since: that one stays. Either way `value` is what this program knows after.
template <typename Write>
void SaveValue(KnownValues& known, std::string_view name, int32_t value, std::optional<int32_t> stored, Write&& write) {
  const auto it = known.find(name);
  const bool anotherPrograms = stored && it != known.end() && it->second == value;
  if (stored != value && !anotherPrograms) write();
  known.insert_or_assign(std::string(name), value);
}

// Registry values: anything missing or of the wrong type raises, which ends the
// load at that value.
class RegistryValues {
 public:
  RegistryValues(TRegistry& registry, KnownValues& known) : FRegistry(registry), FKnown(known) {}
  int32_t Integer(std::string_view name, int32_t /*current*/) const {
    const int32_t value = FRegistry.ReadInteger(name);
    FKnown.insert_or_assign(std::string(name), value);
    return value;
  }
  // For values added later: a store written before them still loads in full.
  // One of another type counts as missing too: it is no reason to lose the rest.
  int32_t OptionalInteger(std::string_view name, int32_t current) const {
    if (!FRegistry.ValueExists(name)) return current;
    try {
      return Integer(name, current);
    } catch (const Exception&) {
      return current;
    }
  }
  bool Has(std::string_view name) const { return FRegistry.ValueExists(name); }
  bool Boolean(std::string_view name, bool /*current*/) const { return Integer(name, 0) != 0; }
  uint8_t Edges(std::string_view name, uint8_t current) const {
    std::array<BYTE, 1> mask{};
    if (FRegistry.ReadBinaryData(name, mask) != 1) return current;
    FKnown.insert_or_assign(std::string(name), mask[0]);
    return mask[0];
  }
  // A value already stored as it would be written is left alone: each write
  // costs the registry a flush, and most saves find little changed.
  void WriteInteger(std::string_view name, int32_t value) {
    SaveValue(FKnown, name, value, StoredInteger(name), [&] { FRegistry.WriteInteger(name, value); });
  }
  void WriteBoolean(std::string_view name, bool value) { WriteInteger(name, value ? 1 : 0); }
  void WriteEdges(std::string_view name, uint8_t mask) {
    const std::optional<uint8_t> stored = StoredEdges(name);
    SaveValue(FKnown, name, mask, stored ? std::optional<int32_t>(*stored) : std::nullopt,
              [&] { FRegistry.WriteBinaryData(name, std::array<BYTE, 1>{mask}); });
  }

 private:
  // Missing, or of another type or size: nullopt.
  std::optional<int32_t> StoredInteger(std::string_view name) const {
    try {
      return FRegistry.ReadInteger(name);
    } catch (const Exception&) {
      return std::nullopt;
    }
  }
  std::optional<uint8_t> StoredEdges(std::string_view name) const {
    std::array<BYTE, 1> mask{};
    try {
      if (FRegistry.ReadBinaryData(name, mask) == 1) return mask[0];
    } catch (const Exception&) {
      // Of another type or size.
    }
    return std::nullopt;
  }

  TRegistry& FRegistry;
  KnownValues& FKnown;
};

// INI keys: a missing or unreadable key keeps the current value and the load goes on.
class IniValues {
 public:
  IniValues(TIniFile& file, const std::string& section, KnownValues& known)
      : FFile(file), FSection(section), FKnown(known) {}
  int32_t Integer(std::string_view name, int32_t current) const {
    const std::optional<int32_t> stored = FFile.ReadStoredInteger(FSection, name);
    if (stored) FKnown.insert_or_assign(std::string(name), *stored);
    return stored.value_or(current);
  }
  int32_t OptionalInteger(std::string_view name, int32_t current) const { return Integer(name, current); }
  bool Has(std::string_view name) const { return FFile.ReadInteger(FSection, name, -1) != -1; }
  bool Boolean(std::string_view name, bool current) const { return Integer(name, current ? 1 : 0) != 0; }
  uint8_t Edges(std::string_view name, uint8_t current) const { return static_cast<uint8_t>(Integer(name, current)); }
  // A key already holding the text it would be given is left alone: each
  // write rewrites the file.
  void WriteInteger(std::string_view name, int32_t value) {
    const std::string text = std::to_string(value);
    const std::string storedText = FFile.ReadString(FSection, name, "");
    std::optional<int32_t> stored = storedText == text ? value : ParseIniInteger(storedText);
    // The same value in another notation ("0x10") is written over as the save writes it.
    if (storedText != text && stored == value) stored.reset();
    SaveValue(FKnown, name, value, stored, [&] { FFile.WriteString(FSection, name, text); });
  }
  void WriteBoolean(std::string_view name, bool value) { WriteInteger(name, value ? 1 : 0); }
  void WriteEdges(std::string_view name, uint8_t mask) { WriteInteger(name, mask); }

 private:
  TIniFile& FFile;
  const std::string& FSection;
  KnownValues& FKnown;
};

// The key's path below its root: every backslash that separates nothing (leading,
// trailing or repeated) is dropped, so every spelling of a key is one key and
// every spelling of the root is empty.
std::string KeyPathBelowRoot(std::string_view key) {
  std::string path;
  for (size_t start = 0; start <= key.size();) {
    const size_t end = std::min(key.find('\\', start), key.size());
    if (end > start) {
      if (!path.empty()) path += '\\';
      path.append(key.substr(start, end - start));
    }
    start = end + 1;
  }
  return path;
}

// The key as the registry object opens it from the root; empty when it names the root.
std::string KeyFromRoot(std::string_view key) {
  std::string path = KeyPathBelowRoot(key);
  if (!path.empty()) path.insert(path.begin(), '\\');
  return path;
}

// The monitor is stored as the number of its display device (2 for
// \\.\DISPLAY2): it names the same monitor whatever order the monitors are
// listed in. 0, or a number no monitor has, is the primary.
constexpr std::string_view kDevicePrefix = "\\\\.\\DISPLAY";

int32_t DisplayNumber(const TAppBarDesk& desk) {
  if (desk.Primary || !desk.Device.starts_with(kDevicePrefix)) return 0;
  return std::atoi(desk.Device.c_str() + kDevicePrefix.size());
}

HMONITOR MonitorOfDisplay(int32_t number) {
  if (number <= 0) return TAppBarDesk::PrimaryDesk().Monitor;
  return TAppBarDesk::Named(std::string(kDevicePrefix) + std::to_string(number)).Monitor;
}

uint16_t LowWord(int32_t value) { return static_cast<uint16_t>(static_cast<uint32_t>(value) & 0xFFFF); }
uint8_t LowByte(int32_t value) { return static_cast<uint8_t>(static_cast<uint32_t>(value) & 0xFF); }

// Beyond any display's; a larger stored DPI is a corrupted store.
constexpr int32_t kMaxStoredDpi = 4800;

// An enumeration read back beyond its last ordinal is a corrupted store: the
// current value stays, as for a missing INI key, so no setter sees a value it
// could not have produced itself.
template <typename Enum>
Enum Ordinal(int32_t stored, Enum current, Enum last) {
  const uint8_t ordinal = LowByte(stored);
  return ordinal <= static_cast<uint8_t>(last) ? static_cast<Enum>(ordinal) : current;
}

}  // namespace

// Reads and writes one store. A friend of TAppBar, because the floating
// rectangle and the placement in force are kept in its fields.
class TAppBarSettingsTransfer {
 public:
  template <typename Values>
  static void Load(TAppBar& bar, TAppBarRestoreProperties restore, Values& values);
  template <typename Values>
  static void Save(TAppBar& bar, TAppBarRestoreProperties restore, Values& values);
  static std::vector<std::string_view> LoadOrder();

 private:
  // What a load or save works on besides the bar: the floating rectangle is
  // applied whole once its last value is read, and the docking values under
  // the limits there were before them.
  struct TTransfer {
    TAppBar& bar;
    RECT rect = bar.FFloatRect;
    UINT dpi = bar.FFloatDpi;
    TAppBarPlacement placement = bar.FPlacement;  // the one read
    std::array<uint16_t, 4> dockingLimits{};      // before the docking values were read
  };
  enum class TKind : uint8_t {
    Integer,
    Boolean,
    Edges,     // one byte, REG_BINARY in the registry
    Optional,  // added later: missing or of another type reads as 0 and ends no load
  };
  // One stored value, or (without a name) a step the load takes between two.
  struct TStoredValue {
    std::string_view name{};
    TKind kind = TKind::Integer;
    std::optional<TAppBarRestoreProperty> group = std::nullopt;     // written and read only with it
    std::optional<TAppBarRestoreProperty> readWith = std::nullopt;  // read only with it, always written
    bool floatRect = false;                          // not read for a maximised form, which is not where it floats
    bool readFirst = false;                          // read before every other value
    bool savedOnceSet = false;                       // 0 is written only over a stored value
    int32_t (*current)(const TTransfer&) = nullptr;  // what a save writes; an INI load's fallback
    void (*apply)(TTransfer&, int32_t) = nullptr;
  };
  static const std::vector<TStoredValue>& Table();
  static std::array<uint16_t, 4> DockingLimits(const TAppBar& bar);
};

std::array<uint16_t, 4> TAppBarSettingsTransfer::DockingLimits(const TAppBar& bar) {
  const TAppBarDocking& d = *bar.FDocking;
  return {d.MaxWidth, d.MaxHeight, d.MinWidth, d.MinHeight};
}

// Every stored value, in the order a save writes them. A load reads them in
// the same order, `WindowState` first: a maximised form's rectangle is not
// read. Stored files rely on the load order; the table in docs/settings.md follows it.
const std::vector<TAppBarSettingsTransfer::TStoredValue>& TAppBarSettingsTransfer::Table() {
  using T = TTransfer;
  static const std::vector<TStoredValue> table{
      {.name = "Left",
       .floatRect = true,
       .current = [](const T& t) -> int32_t { return t.rect.left; },
       .apply = [](T& t, int32_t v) { t.rect.left = v; }},
      {.name = "Top",
       .floatRect = true,
       .current = [](const T& t) -> int32_t { return t.rect.top; },
       .apply = [](T& t, int32_t v) { t.rect.top = v; }},
      {.name = "Right",
       .readWith = TAppBarRestoreProperty::rpFormSize,
       .floatRect = true,
       .current = [](const T& t) -> int32_t { return t.rect.right; },
       .apply = [](T& t, int32_t v) { t.rect.right = v; }},
      {.name = "Bottom",
       .readWith = TAppBarRestoreProperty::rpFormSize,
       .floatRect = true,
       .current = [](const T& t) -> int32_t { return t.rect.bottom; },
       .apply = [](T& t, int32_t v) { t.rect.bottom = v; }},
      // Stores written before it was kept hold a rectangle in the pixels of
      // the monitor it lies on.
      {.name = "Rect DPI",
       .kind = TKind::Optional,
       .readWith = TAppBarRestoreProperty::rpFormSize,
       .floatRect = true,
       .current = [](const T& t) { return static_cast<int32_t>(t.dpi); },
       .apply =
           [](T& t, int32_t v) {
             t.dpi = v > 0 && v <= kMaxStoredDpi ? static_cast<UINT>(v) : TAppBarDesk::OfRect(t.rect).Dpi;
           }},
      {.floatRect = true,
       .apply =
           [](T& t, int32_t) {
             // An empty or inverted rectangle counts as missing.
             if (t.rect.right <= t.rect.left || t.rect.bottom <= t.rect.top) return;
             t.bar.FFloatRect = t.rect;
             t.bar.FFloatDpi = t.dpi;
             // As Windows restores a window: at the DPI of the monitor it comes
             // back to, and wholly within reach.
             t.bar.FitFloatRect(true);
           }},
      {.name = "WindowState",
       .readFirst = true,
       .current = [](const T& t) { return static_cast<int32_t>(t.bar.WindowState()); },
       .apply = [](T& t,
                   int32_t v) { t.bar.SetWindowState(Ordinal(v, t.bar.WindowState(), TWindowState::wsMaximized)); }},
      {.name = "Always on Top",
       .kind = TKind::Boolean,
       .current = [](const T& t) { return int32_t{t.bar.AlwaysOnTop()}; },
       .apply = [](T& t, int32_t v) { t.bar.SetAlwaysOnTop(v != 0); }},
      {.name = "Auto Hide",
       .kind = TKind::Boolean,
       .current = [](const T& t) { return int32_t{t.bar.AutoHide()}; },
       .apply = [](T& t, int32_t v) { t.bar.SetAutoHide(v != 0); }},
      // Stores of a bar that never left the primary stay as they were; once
      // it has been elsewhere the value follows it back.
      {.name = "Monitor",
       .kind = TKind::Optional,
       .savedOnceSet = true,
       .current = [](const T& t) { return DisplayNumber(t.bar.Desk()); },
       .apply = [](T& t, int32_t v) { t.bar.FMonitor = MonitorOfDisplay(v); }},
      {.name = "Placement",
       .current = [](const T& t) { return static_cast<int32_t>(t.bar.GetPlacement()); },
       .apply =
           [](T& t, int32_t v) {
             // "No placement" is for code that takes the bar out of the shell;
             // stored, it would start the bar unregistered and captionless at
             // every run.
             t.placement = Ordinal(v, t.bar.FPlacement, TAppBarPlacement::bpFloat);
             t.bar.SetPlacement(t.placement);
             // A docked bar cannot be minimised: it would start as a strip nobody can bring back.
             if (t.bar.FPlacement != TAppBarPlacement::bpFloat && t.bar.WindowState() == TWindowState::wsMinimized)
               t.bar.SetWindowState(TWindowState::wsNormal);
           }},
      {.name = "Allowed Edges",
       .kind = TKind::Edges,
       .group = TAppBarRestoreProperty::rpAllowedEdges,
       .current = [](const T& t) { return int32_t{t.bar.AllowedEdges.Mask()}; },
       .apply =
           [](T& t, int32_t v) {
             if (v <= kAllEdges.Mask()) t.bar.AllowedEdges = TAppBarEdges::FromMask(static_cast<uint8_t>(v));
           }},
      {.name = "TaskIcon",
       .current = [](const T& t) { return static_cast<int32_t>(t.bar.TaskIcon()); },
       .apply = [](T& t,
                   int32_t v) { t.bar.SetTaskIcon(Ordinal(v, t.bar.TaskIcon(), TAppBarShowBehavior::sbHideAlways)); }},
      {.name = "TitleBar",
       .current = [](const T& t) { return static_cast<int32_t>(t.bar.TitleBar()); },
       .apply = [](T& t,
                   int32_t v) { t.bar.SetTitleBar(Ordinal(v, t.bar.TitleBar(), TAppBarShowBehavior::sbHideAlways)); }},
      {.group = TAppBarRestoreProperty::rpDocking,
       .apply = [](T& t, int32_t) { t.dockingLimits = DockingLimits(t.bar); }},
      {.name = "Docking Enabled",
       .kind = TKind::Boolean,
       .group = TAppBarRestoreProperty::rpDocking,
       .current = [](const T& t) { return int32_t{t.bar.FDocking->Enabled}; },
       .apply = [](T& t, int32_t v) { t.bar.FDocking->Enabled = v != 0; }},
      {.name = "Docking Width",
       .group = TAppBarRestoreProperty::rpDocking,
       .current = [](const T& t) { return int32_t{t.bar.FDocking->Width()}; },
       .apply = [](T& t, int32_t v) { t.bar.FDocking->SetWidth(LowWord(v)); }},
      {.name = "Docking Height",
       .group = TAppBarRestoreProperty::rpDocking,
       .current = [](const T& t) { return int32_t{t.bar.FDocking->Height()}; },
       .apply = [](T& t, int32_t v) { t.bar.FDocking->SetHeight(LowWord(v)); }},
      {.name = "Docking MaxWidth",
       .group = TAppBarRestoreProperty::rpDocking,
       .current = [](const T& t) { return int32_t{t.bar.FDocking->MaxWidth}; },
       .apply = [](T& t, int32_t v) { t.bar.FDocking->MaxWidth = LowWord(v); }},
      {.name = "Docking MaxHeight",
       .group = TAppBarRestoreProperty::rpDocking,
       .current = [](const T& t) { return int32_t{t.bar.FDocking->MaxHeight}; },
       .apply = [](T& t, int32_t v) { t.bar.FDocking->MaxHeight = LowWord(v); }},
      {.name = "Docking MinWidth",
       .group = TAppBarRestoreProperty::rpDocking,
       .current = [](const T& t) { return int32_t{t.bar.FDocking->MinWidth}; },
       .apply = [](T& t, int32_t v) { t.bar.FDocking->MinWidth = LowWord(v); }},
      {.name = "Docking MinHeight",
       .group = TAppBarRestoreProperty::rpDocking,
       .current = [](const T& t) { return int32_t{t.bar.FDocking->MinHeight}; },
       .apply = [](T& t, int32_t v) { t.bar.FDocking->MinHeight = LowWord(v); }},
      {.group = TAppBarRestoreProperty::rpDocking,
       .apply =
           [](T& t, int32_t) {
             TAppBar& bar = t.bar;
             // The sizes were applied under the limits there were before: a
             // docked bar left at such a thickness would take it for one the user
             // sized it to.
             if (bar.FPlacement != TAppBarPlacement::bpFloat && DockingLimits(bar) != t.dockingLimits)
               bar.RefreshPlacement();
             // An edge that had no room for the form's own thickness may have room
             // for the stored one: the bar docks there as it did, its last docking
             // place as it was.
             if (t.placement != TAppBarPlacement::bpFloat && bar.FPlacement == TAppBarPlacement::bpFloat) {
               const TAppBarPlacement last = bar.LastDockingPlace;
               bar.SetPlacement(t.placement);
               bar.LastDockingPlace = last;
             }
           }},
      {.name = "Float Enabled",
       .kind = TKind::Boolean,
       .group = TAppBarRestoreProperty::rpFloatRestrictions,
       .current = [](const T& t) { return int32_t{t.bar.FFloatRestrictions->Enabled}; },
       .apply = [](T& t, int32_t v) { t.bar.FFloatRestrictions->Enabled = v != 0; }},
      {.name = "Float MaxWidth",
       .group = TAppBarRestoreProperty::rpFloatRestrictions,
       .current = [](const T& t) { return int32_t{t.bar.FFloatRestrictions->MaxWidth()}; },
       .apply = [](T& t, int32_t v) { t.bar.FFloatRestrictions->SetMaxWidth(LowWord(v)); }},
      {.name = "Float MaxHeight",
       .group = TAppBarRestoreProperty::rpFloatRestrictions,
       .current = [](const T& t) { return int32_t{t.bar.FFloatRestrictions->MaxHeight()}; },
       .apply = [](T& t, int32_t v) { t.bar.FFloatRestrictions->SetMaxHeight(LowWord(v)); }},
      {.name = "Float MinWidth",
       .group = TAppBarRestoreProperty::rpFloatRestrictions,
       .current = [](const T& t) { return int32_t{t.bar.FFloatRestrictions->MinWidth()}; },
       .apply = [](T& t, int32_t v) { t.bar.FFloatRestrictions->SetMinWidth(LowWord(v)); }},
      {.name = "Float MinHeight",
       .group = TAppBarRestoreProperty::rpFloatRestrictions,
       .current = [](const T& t) { return int32_t{t.bar.FFloatRestrictions->MinHeight()}; },
       .apply = [](T& t, int32_t v) { t.bar.FFloatRestrictions->SetMinHeight(LowWord(v)); }},
      {.name = "Sizing Enabled",
       .kind = TKind::Boolean,
       .group = TAppBarRestoreProperty::rpSizing,
       .current = [](const T& t) { return int32_t{t.bar.FSizing->Enabled}; },
       .apply = [](T& t, int32_t v) { t.bar.FSizing->Enabled = v != 0; }},
      {.name = "Sizing Horizontal Increment",
       .group = TAppBarRestoreProperty::rpSizing,
       .current = [](const T& t) { return int32_t{t.bar.FSizing->HorizontalIncrement}; },
       .apply = [](T& t, int32_t v) { t.bar.FSizing->HorizontalIncrement = LowWord(v); }},
      {.name = "Sizing Vertical Increment",
       .group = TAppBarRestoreProperty::rpSizing,
       .current = [](const T& t) { return int32_t{t.bar.FSizing->VerticalIncrement}; },
       .apply = [](T& t, int32_t v) { t.bar.FSizing->VerticalIncrement = LowWord(v); }},
      {.name = "Sliding Enabled",
       .kind = TKind::Boolean,
       .group = TAppBarRestoreProperty::rpSliding,
       .current = [](const T& t) { return int32_t{t.bar.FSliding->Enabled}; },
       .apply = [](T& t, int32_t v) { t.bar.FSliding->Enabled = v != 0; }},
      {.name = "Sliding Time",
       .group = TAppBarRestoreProperty::rpSliding,
       .current = [](const T& t) { return int32_t{t.bar.FSliding->SlideTime}; },
       .apply = [](T& t, int32_t v) { t.bar.FSliding->SlideTime = LowWord(v); }},
  };
  return table;
}

std::vector<std::string_view> TAppBarSettingsTransfer::LoadOrder() {
  std::vector<std::string_view> names;
  for (const bool first : {true, false}) {
    for (const TStoredValue& value : Table()) {
      if (value.readFirst == first && !value.name.empty()) names.push_back(value.name);
    }
  }
  return names;
}

template <typename Values>
void TAppBarSettingsTransfer::Load(TAppBar& bar, TAppBarRestoreProperties restore, Values& values) {
  TTransfer transfer{bar};
  const auto read = [&](const TStoredValue& value) -> int32_t {
    switch (value.kind) {
      case TKind::Boolean: return values.Boolean(value.name, value.current(transfer) != 0) ? 1 : 0;
      case TKind::Edges: return values.Edges(value.name, LowByte(value.current(transfer)));
      case TKind::Optional: return values.OptionalInteger(value.name, 0);
      case TKind::Integer: break;
    }
    return values.Integer(value.name, value.current(transfer));
  };
  for (const bool first : {true, false}) {
    for (const TStoredValue& value : Table()) {
      if (value.readFirst != first || (value.group && !restore.Contains(*value.group)) ||
          (value.readWith && !restore.Contains(*value.readWith)) ||
          (value.floatRect && bar.WindowState() == TWindowState::wsMaximized))
        continue;
      value.apply(transfer, value.name.empty() ? 0 : read(value));
    }
  }
}

template <typename Values>
void TAppBarSettingsTransfer::Save(TAppBar& bar, TAppBarRestoreProperties restore, Values& values) {
  const TTransfer transfer{bar};
  for (const TStoredValue& value : Table()) {
    if (value.name.empty() || (value.group && !restore.Contains(*value.group))) continue;
    const int32_t current = value.current(transfer);
    if (value.savedOnceSet && current == 0 && !values.Has(value.name)) continue;
    switch (value.kind) {
      case TKind::Boolean: values.WriteBoolean(value.name, current != 0); break;
      case TKind::Edges: values.WriteEdges(value.name, LowByte(current)); break;
      case TKind::Integer:
      case TKind::Optional: values.WriteInteger(value.name, current); break;
    }
  }
}

std::vector<std::string_view> TAppBarRegistrySaver::StoredValueNames() { return TAppBarSettingsTransfer::LoadOrder(); }

bool TAppBarRegistrySaver::Designing() const {
  return FAppBar.ComponentState().Contains(TComponentStateFlag::csDesigning);
}

bool TAppBarRegistrySaver::Streaming() const {
  const TComponentState state = FAppBar.ComponentState();
  return state.Contains(TComponentStateFlag::csLoading) || state.Contains(TComponentStateFlag::csReading);
}

HKEY TAppBarRegistrySaver::RootKey() const noexcept {
  return FRegLocation == TAppBarRegLocation::rlLocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

namespace {

std::string RootName(HKEY root) { return root == HKEY_LOCAL_MACHINE ? "HKEY_LOCAL_MACHINE" : "HKEY_CURRENT_USER"; }

std::string IniStoreName(const std::string& file, const std::string& section) { return file + " [" + section + "]"; }

// A save that could not be completed, for whoever asked for it (on a window
// message, the application's exception handler): where, what and why.
[[noreturn]] void RaiseSaveFailure(const std::string& store, const std::string& what, DWORD error) {
  const std::string why = SystemErrorText(error);
  throw Exception("The settings could not be saved to %s: %s", {store, what.empty() ? why : what + ": " + why});
}

}  // namespace

KnownValues& TAppBarRegistrySaver::KnownValuesOf(std::string store) {
  if (store != FKnownStore) {
    FKnownValues.clear();
    FKnownStore = std::move(store);
  }
  return FKnownValues;
}

void TAppBarRegistrySaver::LoadSettings() {
  if (!Enabled || Designing()) return;
  // A value that is missing or unreadable ends the load quietly, keeping what
  // was restored before it: a first start has none.
  const auto load = [this](auto& values) { TAppBarSettingsTransfer::Load(FAppBar, RestoreProperties, values); };
  if (Storage == TAppBarStorageType::useIniFile) {
    if (IniFileName.empty()) throw Exception(std::string(kIniFileNotSpecified));
    TIniFile file(IniFileName);
    IniValues values(file, IniSection, KnownValuesOf(IniStoreName(IniFileName, IniSection)));
    try {
      load(values);
    } catch (...) {
      // What came before stays.
    }
    return;
  }
  TRegistry registry;
  registry.SetRootKey(RootKey());
  try {
    const std::string key = KeyFromRoot(FRegKey);
    if (key.empty() || !registry.OpenKey(key, false)) return;
    RegistryValues values(registry, KnownValuesOf(RootName(RootKey()) + key));
    load(values);
  } catch (...) {
    // What came before stays.
  }
}

void TAppBarRegistrySaver::SaveSettings() {
  if (Designing()) return;
  // The values written before a refusal stay; the refusal is raised.
  const auto save = [this](auto& values) { TAppBarSettingsTransfer::Save(FAppBar, RestoreProperties, values); };
  if (Storage == TAppBarStorageType::useIniFile) {
    if (IniFileName.empty()) throw Exception(std::string(kIniFileNotSpecified));
    TIniFile file(IniFileName);
    IniValues values(file, IniSection, KnownValuesOf(IniStoreName(IniFileName, IniSection)));
    try {
      save(values);
    } catch (const Exception&) {
      RaiseSaveFailure(IniFileName, "", file.LastError());
    }
    return;
  }
  const std::string key = KeyFromRoot(FRegKey);
  const std::string store = RootName(RootKey()) + key;
  TRegistry registry;
  registry.SetRootKey(RootKey());
  if (key.empty()) RaiseSaveFailure(store, "", ERROR_BAD_PATHNAME);
  if (!registry.OpenKey(key, true)) RaiseSaveFailure(store, "", registry.LastError());
  RegistryValues values(registry, KnownValuesOf(store));
  try {
    save(values);
  } catch (const Exception& failure) {
    RaiseSaveFailure(store, failure.Message(), registry.LastError());
  }
}

void TAppBarRegistrySaver::SetRegLocation(TAppBarRegLocation value) {
  if (value == FRegLocation) return;
  FRegLocation = value;
  if (Designing() || Streaming()) return;
  // The settings move to the new root: none may be left behind under either.
  {
    TRegistry registry;
    for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
      try {
        registry.SetRootKey(root);
        registry.DeleteKey(KeyFromRoot(FRegKey));
      } catch (...) {
        // A key that cannot go stays; the save below runs regardless.
      }
    }
  }
  SaveSettings();
}

void TAppBarRegistrySaver::UseRegistry(TAppBarRegLocation location, const std::string& key) {
  if (KeyPathBelowRoot(key).empty()) throw EPropertyError("The registry key '" + key + "' names no key");
  SetRegKey(key);
  FRegLocation = location;
  Storage = TAppBarStorageType::useRegistry;
}

void TAppBarRegistrySaver::UseIniFile(std::string fileName, std::string section) {
  IniFileName = std::move(fileName);
  IniSection = std::move(section);
  Storage = TAppBarStorageType::useIniFile;
}

void TAppBarRegistrySaver::SetRegKey(const std::string& value) {
  // A key that reduces to nothing names the root itself: the values would be
  // written among every other program's keys.
  // A leading backslash is kept as written: both spellings mean the same key.
  std::string key = value.starts_with('\\') ? KeyFromRoot(value) : KeyPathBelowRoot(value);
  if (key.empty()) return;
  if (key != FRegKey) FRegKey = std::move(key);
}

}  // namespace appbar
