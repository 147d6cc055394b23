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

#include "AppBar/AppBar.h"
#include "AppBar/AppBarOptions.h"
#include "platform/forms/Exceptions.h"
#include "platform/forms/Form.h"
#include "platform/forms/IniFile.h"
#include "platform/forms/IniInteger.h"
#include "platform/forms/Registry.h"
#include "platform/forms/SystemErrorText.h"

namespace {

constexpr std::string_view kIniFileNotSpecified = ".INI file not specified";

using KnownValues = std::map<std::string, int32_t, std::less<>>;

// Writes `value` through `write` unless the store holds it already as
// `stored` (nullopt: nothing readable), or holds a value another program saved
// since this one last loaded or saved its own, which this one has not changed
// since: that one stays. Either way `value` is what this program knows after.
template <typename Write>
void SaveValue(KnownValues& known, std::string_view name, int32_t value, std::optional<int32_t> stored,
               Write&& write) {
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
Enum Ordinal(int32_t stored, Enum current, uint8_t last) {
  const uint8_t ordinal = LowByte(stored);
  return ordinal <= last ? static_cast<Enum>(ordinal) : current;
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
};

template <typename Values>
void TAppBarSettingsTransfer::Load(TAppBar& bar, TAppBarRestoreProperties restore, Values& values) {
  TForm& form = *bar.Form();
  form.SetWindowState(Ordinal(values.Integer("WindowState", form.WindowState()), form.WindowState(), wsMaximized));
  if (form.WindowState() != wsMaximized) {
    RECT rect = bar.FFloatRect;
    UINT dpi = bar.FFloatDpi;
    rect.left = values.Integer("Left", rect.left);
    rect.top = values.Integer("Top", rect.top);
    if (restore.Contains(rpFormSize)) {
      rect.right = values.Integer("Right", rect.right);
      rect.bottom = values.Integer("Bottom", rect.bottom);
      // Stores written before it was kept hold a rectangle in the pixels of
      // the monitor it lies on.
      const int32_t stored = values.OptionalInteger("Rect DPI", 0);
      dpi = stored > 0 && stored <= kMaxStoredDpi ? static_cast<UINT>(stored) : TAppBarDesk::OfRect(rect).Dpi;
    }
    // An empty or inverted rectangle counts as missing.
    if (rect.right > rect.left && rect.bottom > rect.top) {
      bar.FFloatRect = rect;
      bar.FFloatDpi = dpi;
      // As Windows restores a window: at the DPI of the monitor it comes
      // back to, and wholly within reach.
      bar.FitFloatRect(true);
    }
  }
  bar.SetAlwaysOnTop(values.Boolean("Always on Top", bar.AlwaysOnTop()));
  bar.SetAutoHide(values.Boolean("Auto Hide", bar.AutoHide()));
  bar.FMonitor = MonitorOfDisplay(values.OptionalInteger("Monitor", 0));
  // "No placement" is for code that takes the bar out of the shell; stored, it
  // would start the bar unregistered and captionless at every run.
  const TAppBarPlacement placement = Ordinal(values.Integer("Placement", bar.FPlacement), bar.FPlacement, bpFloat);
  bar.SetPlacement(placement);
  // A docked bar cannot be minimised: it would start as a strip nobody can bring back.
  if (bar.FPlacement != bpFloat && form.WindowState() == wsMinimized) form.SetWindowState(wsNormal);
  if (restore.Contains(rpAllowedEdges)) {
    const uint8_t mask = values.Edges("Allowed Edges", bar.AllowedEdges.Mask());
    if (mask <= kAllEdges.Mask()) bar.AllowedEdges = TAppBarEdges::FromMask(mask);
  }
  bar.SetTaskIcon(Ordinal(values.Integer("TaskIcon", bar.TaskIcon()), bar.TaskIcon(), sbHideAlways));
  bar.SetTitleBar(Ordinal(values.Integer("TitleBar", bar.TitleBar()), bar.TitleBar(), sbHideAlways));
  if (restore.Contains(rpDocking)) {
    TAppBarDocking& docking = bar.Docking();
    const auto limits = [&docking] {
      return std::array{docking.MaxWidth, docking.MaxHeight, docking.MinWidth, docking.MinHeight};
    };
    const auto limitsBefore = limits();
    docking.Enabled = values.Boolean("Docking Enabled", docking.Enabled);
    docking.SetWidth(LowWord(values.Integer("Docking Width", docking.Width())));
    docking.SetHeight(LowWord(values.Integer("Docking Height", docking.Height())));
    docking.MaxWidth = LowWord(values.Integer("Docking MaxWidth", docking.MaxWidth));
    docking.MaxHeight = LowWord(values.Integer("Docking MaxHeight", docking.MaxHeight));
    docking.MinWidth = LowWord(values.Integer("Docking MinWidth", docking.MinWidth));
    docking.MinHeight = LowWord(values.Integer("Docking MinHeight", docking.MinHeight));
    // The sizes were applied under the limits there were before: a docked bar
    // left at such a thickness would take it for one the user sized it to.
    if (bar.FPlacement != bpFloat && limits() != limitsBefore) bar.RefreshPlacement();
    // An edge that had no room for the form's own thickness may have room for
    // the stored one: the bar docks there as it did, its last docking place
    // as it was.
    if (placement != bpFloat && bar.FPlacement == bpFloat) {
      const TAppBarPlacement last = bar.LastDockingPlace;
      bar.SetPlacement(placement);
      bar.LastDockingPlace = last;
    }
  }
  if (restore.Contains(rpFloatRestrictions)) {
    TAppBarFloatRestrictions& limits = bar.FloatRestrictions();
    limits.Enabled = values.Boolean("Float Enabled", limits.Enabled);
    limits.SetMaxWidth(LowWord(values.Integer("Float MaxWidth", limits.MaxWidth())));
    limits.SetMaxHeight(LowWord(values.Integer("Float MaxHeight", limits.MaxHeight())));
    limits.SetMinWidth(LowWord(values.Integer("Float MinWidth", limits.MinWidth())));
    limits.SetMinHeight(LowWord(values.Integer("Float MinHeight", limits.MinHeight())));
  }
  if (restore.Contains(rpSizing)) {
    TAppBarSizing& sizing = bar.Sizing();
    sizing.Enabled = values.Boolean("Sizing Enabled", sizing.Enabled);
    sizing.HorizontalIncrement = LowWord(values.Integer("Sizing Horizontal Increment", sizing.HorizontalIncrement));
    sizing.VerticalIncrement = LowWord(values.Integer("Sizing Vertical Increment", sizing.VerticalIncrement));
  }
  if (restore.Contains(rpSliding)) {
    TAppBarSliding& sliding = bar.Sliding();
    sliding.Enabled = values.Boolean("Sliding Enabled", sliding.Enabled);
    sliding.SlideTime = LowWord(values.Integer("Sliding Time", sliding.SlideTime));
  }
}

template <typename Values>
void TAppBarSettingsTransfer::Save(TAppBar& bar, TAppBarRestoreProperties restore, Values& values) {
  const RECT& rect = bar.FFloatRect;
  values.WriteInteger("Left", rect.left);
  values.WriteInteger("Top", rect.top);
  values.WriteInteger("Right", rect.right);
  values.WriteInteger("Bottom", rect.bottom);
  values.WriteInteger("Rect DPI", static_cast<int32_t>(bar.FFloatDpi));
  values.WriteInteger("WindowState", bar.Form()->WindowState());
  values.WriteBoolean("Always on Top", bar.AlwaysOnTop());
  values.WriteBoolean("Auto Hide", bar.AutoHide());
  values.WriteInteger("Placement", bar.GetPlacement());
  // Stores of a bar that never left the primary stay as they were; once it
  // has been elsewhere the value follows it back.
  const int32_t display = DisplayNumber(bar.Desk());
  if (display != 0 || values.Has("Monitor")) values.WriteInteger("Monitor", display);
  if (restore.Contains(rpAllowedEdges)) values.WriteEdges("Allowed Edges", bar.AllowedEdges.Mask());
  values.WriteInteger("TaskIcon", bar.TaskIcon());
  values.WriteInteger("TitleBar", bar.TitleBar());
  if (restore.Contains(rpDocking)) {
    const TAppBarDocking& docking = bar.Docking();
    values.WriteBoolean("Docking Enabled", docking.Enabled);
    values.WriteInteger("Docking Width", docking.Width());
    values.WriteInteger("Docking Height", docking.Height());
    values.WriteInteger("Docking MaxWidth", docking.MaxWidth);
    values.WriteInteger("Docking MaxHeight", docking.MaxHeight);
    values.WriteInteger("Docking MinWidth", docking.MinWidth);
    values.WriteInteger("Docking MinHeight", docking.MinHeight);
  }
  if (restore.Contains(rpFloatRestrictions)) {
    const TAppBarFloatRestrictions& limits = bar.FloatRestrictions();
    values.WriteBoolean("Float Enabled", limits.Enabled);
    values.WriteInteger("Float MaxWidth", limits.MaxWidth());
    values.WriteInteger("Float MaxHeight", limits.MaxHeight());
    values.WriteInteger("Float MinWidth", limits.MinWidth());
    values.WriteInteger("Float MinHeight", limits.MinHeight());
  }
  if (restore.Contains(rpSizing)) {
    const TAppBarSizing& sizing = bar.Sizing();
    values.WriteBoolean("Sizing Enabled", sizing.Enabled);
    values.WriteInteger("Sizing Horizontal Increment", sizing.HorizontalIncrement);
    values.WriteInteger("Sizing Vertical Increment", sizing.VerticalIncrement);
  }
  if (restore.Contains(rpSliding)) {
    const TAppBarSliding& sliding = bar.Sliding();
    values.WriteBoolean("Sliding Enabled", sliding.Enabled);
    values.WriteInteger("Sliding Time", sliding.SlideTime);
  }
}

bool TAppBarRegistrySaver::Designing() const { return FAppBar.ComponentState().Contains(csDesigning); }

bool TAppBarRegistrySaver::Streaming() const {
  const TComponentState state = FAppBar.ComponentState();
  return state.Contains(csLoading) || state.Contains(csReading);
}

HKEY TAppBarRegistrySaver::RootKey() const noexcept {
  return FRegLocation == rlLocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

namespace {

std::string RootName(HKEY root) { return root == HKEY_LOCAL_MACHINE ? "HKEY_LOCAL_MACHINE" : "HKEY_CURRENT_USER"; }

std::string IniStoreName(const std::string& file, const std::string& section) { return file + " [" + section + "]"; }

// A save that could not be completed, for whoever asked for it (on a window
// message, the application's exception handler): where, what and why.
[[noreturn]] void RaiseSaveFailure(const std::string& store, const std::string& what, DWORD error) {
  const std::string why = SystemErrorText(error);
  throw Exception("The settings could not be saved to %s: %s",
                  {store, what.empty() ? why : what + ": " + why});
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
  if (Storage == useIniFile) {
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
  if (Storage == useIniFile) {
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

void TAppBarRegistrySaver::SetRegKey(const std::string& value) {
  // A key that reduces to nothing names the root itself: the values would be
  // written among every other program's keys.
  // A leading backslash is kept as written: both spellings mean the same key.
  std::string key = value.starts_with('\\') ? KeyFromRoot(value) : KeyPathBelowRoot(value);
  if (key.empty()) return;
  if (key != FRegKey) FRegKey = std::move(key);
}
