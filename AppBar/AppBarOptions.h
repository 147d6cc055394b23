/// @file
/// The option objects a TAppBar owns and publishes as sub-properties
/// (Docking.Width, RegistrySaver.RegKey, …). Numeric options are unsigned
/// 16-bit, as stored. Fields are declared in their stored order.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "AppBar/AppBarDesk.h"
#include "AppBar/AppBarTypes.h"
#include "platform/Win32.h"
#include "platform/forms/Persistent.h"

namespace appbar {

class TAppBar;

/// The base of the option classes: a group of options that can be switched off.
class TAppBarPersistent : public forms::TPersistent {
 public:
  /// Enabled.
  TAppBarPersistent() = default;
  /// The class name and published properties, as layouts read and write them.
  ///@{
  std::string_view ClassName() const override { return "TAppBarPersistent"; }
  static const forms::PropertyTable& Properties();
  const forms::PropertyTable& PublishedProperties() const override { return Properties(); }
  ///@}

  /// Whether the group's options are in force.
  bool Enabled = true;
};

/// Docked thickness and its limits, in design units (pixels at 96 DPI). The limits bound the docked
/// rectangle, not the stored thickness.
///
/// Whatever the thickness and limits say, a docked bar is never thinner than
/// MinThickness, its sizing frame on both sides with a small icon's room between
/// them (24 design units, pixels at 96 DPI), so a person can always reach,
/// right-click and size it; and never thicker than MaxThickness, half the screen
/// across its edge, so other windows keep the rest. Sizing on the inner border
/// keeps within the same bounds.
class TAppBarDocking : public TAppBarPersistent {
 public:
  /// The docking options of `appBar`, which a new thickness re-places.
  explicit TAppBarDocking(TAppBar& appBar) : FAppBar(appBar) {}
  /// The class name and published properties, as layouts read and write them.
  ///@{
  std::string_view ClassName() const override { return "TAppBarDocking"; }
  static const forms::PropertyTable& Properties();
  const forms::PropertyTable& PublishedProperties() const override { return Properties(); }
  ///@}

  /// Thickness of a bar docked top or bottom.
  uint16_t Height() const noexcept { return FHeight; }
  /// A value below MinThickness is taken as MinThickness. A new thickness of
  /// the edge the bar is docked on resizes the form to it and re-applies the
  /// placement, which clamps it to the limits.
  void SetHeight(uint16_t value);
  /// Thickness of a bar docked left or right.
  uint16_t Width() const noexcept { return FWidth; }
  /// As SetHeight, for a bar docked left or right.
  void SetWidth(uint16_t value);

  /// The bounds above for a bar docked on `edge` (not bpFloat) of a screen
  /// `screenExtent` pixels across that edge.
  ///@{
  static int MinThickness(TAppBarPlacement edge);
  static int MaxThickness(TAppBarPlacement edge, int screenExtent);
  ///@}
  /// `thickness` brought within those bounds.
  static int BoundThickness(TAppBarPlacement edge, int thickness, int screenExtent);
  /// The thickness of a bar docked on `edge`: Width or Height cut to the limits,
  /// the minimum winning over a smaller maximum, then bounded.
  int DockedThickness(TAppBarPlacement edge, int screenExtent) const;
  /// Takes the thickness the bar already has on `edge` as its own, without
  /// placing it again: the end of a sizing loop.
  void RecordThickness(TAppBarPlacement edge, uint16_t value) { (IsSideEdge(edge) ? FWidth : FHeight) = value; }

 private:
  /// Width or Height: stores a new value and re-applies a placement on an edge it sizes.
  void SetThickness(TAppBarPlacement edge, uint16_t& thickness, uint16_t value);

  uint16_t FHeight = kDefaults.docked.height;
  uint16_t FWidth = kDefaults.docked.width;

 public:
  /// @name Thickness limits
  /// Plain fields: a new limit acts at the bar's next placement (the user's
  /// next docking, sizing or a display change); call TAppBar::RefreshPlacement()
  /// to apply it at once.
  ///@{
  uint16_t MaxHeight = kDefaults.docked.maxHeight;  ///< design units: most a bar docked top or bottom is thick
  uint16_t MaxWidth = kDefaults.docked.maxWidth;    ///< design units: most a bar docked left or right is thick
  uint16_t MinHeight = kDefaults.docked.minHeight;  ///< design units: least a bar docked top or bottom is thick
  uint16_t MinWidth = kDefaults.docked.minWidth;    ///< design units: least a bar docked left or right is thick
                                                    ///@}

 private:
  TAppBar& FAppBar;
};

/// Size limits of the floating form, in design units (pixels at 96 DPI); 0 means no limit.
class TAppBarFloatRestrictions : public TAppBarPersistent {
 public:
  /// Starts disabled: switching it on applies nothing until a limit is written
  /// or the user sizes the form.
  /// `apply` brings the floating form within the limits, where it floats.
  explicit TAppBarFloatRestrictions(std::function<void()> apply) : FApply(std::move(apply)) {
    Enabled = kDefaults.floatLimits.enabled;
  }
  /// The class name and published properties, as layouts read and write them.
  ///@{
  std::string_view ClassName() const override { return "TAppBarFloatRestrictions"; }
  static const forms::PropertyTable& Properties();
  const forms::PropertyTable& PublishedProperties() const override { return Properties(); }
  ///@}

  uint16_t MaxWidth() const noexcept { return FMaxWidth; }    ///< most the floating form is wide
  uint16_t MaxHeight() const noexcept { return FMaxHeight; }  ///< most the floating form is tall
  uint16_t MinWidth() const noexcept { return FMinWidth; }    ///< least the floating form is wide
  uint16_t MinHeight() const noexcept { return FMinHeight; }  ///< least the floating form is tall
  /// A changed limit is applied to the floating form at once.
  ///@{
  void SetMaxWidth(uint16_t value);
  void SetMaxHeight(uint16_t value);
  void SetMinWidth(uint16_t value);
  void SetMinHeight(uint16_t value);
  ///@}
  /// Brings an enabled, floating form within the limits; a minimum above the
  /// maximum wins. Whatever they say, the form stays within the work area of
  /// its monitor (the limits stay as set).
  void ApplyRestrictions();
  /// `rect` sized within the limits, when enabled, as the monitor of `desk`
  /// draws them; moved into that monitor's work area when its size changed
  /// and it no longer lies wholly in one. `least` is the size the window
  /// manager keeps the window at least at where no minimum limit is set.
  RECT Bound(const TAppBarDesk& desk, RECT rect, POINT least = {}) const;
  /// The tracking sizes of `info` bounded by the limits, when enabled, as the
  /// monitor of `desk` draws them; no minimum beyond its work area.
  void BoundTrackSize(const TAppBarDesk& desk, MINMAXINFO& info) const;

 private:
  /// Stores a changed limit and applies the limits.
  void ChangeLimit(uint16_t& limit, uint16_t value);

  std::function<void()> FApply;
  uint16_t FMaxWidth = kDefaults.floatLimits.maxWidth;
  uint16_t FMaxHeight = kDefaults.floatLimits.maxHeight;
  uint16_t FMinWidth = kDefaults.floatLimits.minWidth;
  uint16_t FMinHeight = kDefaults.floatLimits.minHeight;
};

/// Resize steps of a docked bar.
class TAppBarSizing : public TAppBarPersistent {
 public:
  TAppBarSizing() { Enabled = kDefaults.sizing.enabled; }
  /// The class name and published properties, as layouts read and write them.
  ///@{
  std::string_view ClassName() const override { return "TAppBarSizing"; }
  static const forms::PropertyTable& Properties();
  const forms::PropertyTable& PublishedProperties() const override { return Properties(); }
  ///@}

  /// A step of a bar docked left or right, in design units; 0: it cannot be sized.
  uint16_t HorizontalIncrement = kDefaults.sizing.horizontal;
  /// A step of a bar docked top or bottom, in design units; 0: it cannot be sized.
  uint16_t VerticalIncrement = kDefaults.sizing.vertical;
};

/// The slide animation.
class TAppBarSliding : public TAppBarPersistent {
 public:
  TAppBarSliding() { Enabled = kDefaults.sliding.enabled; }
  /// The class name and published properties, as layouts read and write them.
  ///@{
  std::string_view ClassName() const override { return "TAppBarSliding"; }
  static const forms::PropertyTable& Properties();
  const forms::PropertyTable& PublishedProperties() const override { return Properties(); }
  ///@}

  /// The longest a slide takes, in milliseconds. A slide holds the GUI thread
  /// without dispatching messages, so a longer SlideTime would freeze the
  /// program at every hide and show; it is kept as set and stored, and slides
  /// for this long.
  static constexpr uint16_t kLongestSlide = 1000;

  /// Milliseconds one slide takes, up to kLongestSlide.
  uint16_t SlideTime = kDefaults.sliding.milliseconds;
};

/// Where the bar's settings are kept between runs: a registry key or an INI file.
class TAppBarRegistrySaver : public TAppBarPersistent {
 public:
  /// The store of `appBar`'s settings; starts disabled.
  explicit TAppBarRegistrySaver(TAppBar& appBar) : FAppBar(appBar) { Enabled = false; }
  /// The class name and published properties, as layouts read and write them.
  ///@{
  std::string_view ClassName() const override { return "TAppBarRegistrySaver"; }
  static const forms::PropertyTable& Properties();
  const forms::PropertyTable& PublishedProperties() const override { return Properties(); }
  ///@}

  /// Restores the stored settings through the bar's setters; does nothing while
  /// disabled. A missing or unreadable value ends the load quietly (a first
  /// start has none). Raises only for an INI store without a file name.
  void LoadSettings();
  /// Writes the settings, enabled or not. Raises for an INI store without a
  /// file name, and when the key, a value or the file is refused, naming the
  /// key or file and the system's reason; what was written before stays.
  void SaveSettings();
  /// Points the saver at a store, moving nothing: the next load or save uses
  /// it. A key that reduces to nothing is refused with EPropertyError, the
  /// saver left as it was.
  ///@{
  void UseRegistry(TAppBarRegLocation location, const std::string& key);
  void UseIniFile(std::string fileName, std::string section);
  ///@}
  /// The names of the stored values, in the order a load reads them.
  static std::vector<std::string_view> StoredValueNames();

  /// The root the registry key lies under: the current user's or the machine's.
  TAppBarRegLocation RegLocation() const noexcept { return FRegLocation; }
  /// At run time moves the stored settings: deletes the key under both roots and
  /// saves under the new one, raising as SaveSettings does when that save is
  /// refused. While streaming it only stores the value.
  void SetRegLocation(TAppBarRegLocation value);
  /// The registry key the settings are values of.
  const std::string& RegKey() const noexcept { return FRegKey; }
  /// Stores the key reduced: backslashes that separate nothing (trailing,
  /// repeated) are dropped, a leading one kept. A key that reduces to nothing
  /// would name the root itself and is refused, as an empty one, leaving the key
  /// as it was. Loads and saves reduce the key the same way.
  void SetRegKey(const std::string& value);

 private:
  HKEY RootKey() const noexcept;
  bool Designing() const;
  /// Reading or loading the stored properties.
  bool Streaming() const;
  /// The values as last loaded from or saved to `store`, forgotten when the
  /// store is another one.
  std::map<std::string, int32_t, std::less<>>& KnownValuesOf(std::string store);

  TAppBar& FAppBar;
  /// A save writes a value only where this program changed it since it last
  /// loaded or saved it, or the store lacks it: another program sharing the
  /// store keeps its changes to the values this one left alone.
  std::map<std::string, int32_t, std::less<>> FKnownValues;
  std::string FKnownStore;

 public:
  /// With useIniFile, the file: a bare name lives in the application-data folder, a path stays as given.
  std::string IniFileName;
  std::string IniSection;  ///< with useIniFile: the section the settings are keys of

 private:
  TAppBarRegLocation FRegLocation = TAppBarRegLocation::rlCurrentUser;
  std::string FRegKey = "\\Software\\CompanyName\\ProgramName\\AppBar";

 public:
  TAppBarRestoreProperties RestoreProperties = kDefaultRestoreProperties;  ///< the groups of settings written and read
  TAppBarRegOptions Options{
      TAppBarRegOption::saveOnClose};  ///< when the bar saves by itself: on closing, after every move or sizing
  TAppBarStorageType Storage = TAppBarStorageType::useRegistry;  ///< the registry key or the INI file
};

}  // namespace appbar
