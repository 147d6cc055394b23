/*
 * Defines the published property tables of the bar's option groups and the rules behind their
 * setters. Each table is built once and chains its base class's table, so a layout reads and
 * writes the inherited Enabled flag before the group's own values. The docking bounds come from
 * system metrics taken at 96 DPI, so they are design units. The float limits become pixels only
 * through the desk's Scale and are capped to its Usable area. Setters store a changed value and
 * then act: docking re-places the bar through TAppBar, and float restrictions call the apply
 * callback while enabled.
 */
#include "AppBar/AppBarOptions.h"

#include <algorithm>
#include <climits>

#include "AppBar/AppBar.h"
#include "platform/forms/Form.h"
#include "platform/forms/PropertyTable.h"

namespace appbar {

using namespace forms;

const PropertyTable& TAppBarPersistent::Properties() {
  // A function-local static, so the table is built on the first call and the same one is returned
  // afterwards.
  static const PropertyTable table{TPersistent::Properties(),
                                   {
                                       Property::Boolean("Enabled", true, &TAppBarPersistent::Enabled),
                                   }};
  return table;
}

// ---- TAppBarDocking

const PropertyTable& TAppBarDocking::Properties() {
  static const PropertyTable table{
      TAppBarPersistent::Properties(),
      {
          Property::Word("Height", kDefaults.docked.height, &TAppBarDocking::Height, &TAppBarDocking::SetHeight),
          Property::Word("Width", kDefaults.docked.width, &TAppBarDocking::Width, &TAppBarDocking::SetWidth),
          Property::Word("MaxHeight", kDefaults.docked.maxHeight, &TAppBarDocking::MaxHeight),
          Property::Word("MaxWidth", kDefaults.docked.maxWidth, &TAppBarDocking::MaxWidth),
          Property::Word("MinHeight", kDefaults.docked.minHeight, &TAppBarDocking::MinHeight),
          Property::Word("MinWidth", kDefaults.docked.minWidth, &TAppBarDocking::MinWidth),
      }};
  return table;
}

namespace {

// A thickness below the thinnest a bar may be, as a stored thickness.
uint16_t AtLeastMinThickness(TAppBarPlacement edge, uint16_t value) {
  // With a MinThickness of 24, a stored 10 becomes 24. The result never exceeds the larger of the
  // two inputs, so it fits back into 16 bits.
  return static_cast<uint16_t>(std::max<int>(value, TAppBarDocking::MinThickness(edge)));
}
}  // namespace

int TAppBarDocking::MinThickness(TAppBarPlacement edge) {
  const bool side = IsSideEdge(edge);
  // In design units: the metrics as 96 DPI draws them.
  const auto metric = [](int index) { return GetSystemMetricsForDpi(index, USER_DEFAULT_SCREEN_DPI); };
  // Sizing frames on both sides plus a small icon's room between them. A side edge's thickness is
  // a width, so it takes the horizontal metrics.
  return 2 * metric(side ? SM_CXFRAME : SM_CYFRAME) + metric(side ? SM_CXSMICON : SM_CYSMICON);
}

int TAppBarDocking::MaxThickness(TAppBarPlacement edge, int screenExtent) {
  // For an extent of 1080 this gives 540. On a screen where half is below the minimum, the minimum
  // is returned, which keeps std::clamp's lower bound at or below its upper one.
  return std::max(screenExtent / 2, MinThickness(edge));
}

int TAppBarDocking::BoundThickness(TAppBarPlacement edge, int thickness, int screenExtent) {
  return std::clamp(thickness, MinThickness(edge), MaxThickness(edge, screenExtent));
}

int TAppBarDocking::DockedThickness(TAppBarPlacement edge, int screenExtent) const {
  const bool side = IsSideEdge(edge);
  // Min then max, so the minimum wins: with FWidth 300, MaxWidth 100 and MinWidth 150,
  // min(300,100)=100 and max(100,150)=150, which BoundThickness then bounds again.
  const int thickness =
      side ? std::max(std::min(FWidth, MaxWidth), MinWidth) : std::max(std::min(FHeight, MaxHeight), MinHeight);
  return BoundThickness(edge, thickness, screenExtent);
}

// bpTop stands for both top and bottom, and bpLeft for both left and right: SetThickness only asks
// whether the edge is a side edge.
void TAppBarDocking::SetHeight(uint16_t value) { SetThickness(TAppBarPlacement::bpTop, FHeight, value); }
void TAppBarDocking::SetWidth(uint16_t value) { SetThickness(TAppBarPlacement::bpLeft, FWidth, value); }

void TAppBarDocking::SetThickness(TAppBarPlacement edge, uint16_t& thickness, uint16_t value) {
  value = AtLeastMinThickness(edge, value);
  // Checked after the raise, so writing 10 when 24 is stored re-places nothing.
  if (value == thickness) return;
  thickness = value;
  // Placed anew through the shell: the form sized first would stand out
  // from its edge, maybe onto a monitor of another DPI.
  const TAppBarPlacement placement = FAppBar.GetPlacement();
  // Only a bar docked on an edge this thickness sizes is placed anew; otherwise the value waits
  // for the next placement.
  if (IsSideEdge(edge) ? IsSideEdge(placement) : IsEndEdge(placement)) FAppBar.RefreshPlacement();
}

// ---- TAppBarFloatRestrictions

const PropertyTable& TAppBarFloatRestrictions::Properties() {
  static const PropertyTable table{
      TAppBarPersistent::Properties(),
      {
          Property::Boolean("Enabled", kDefaults.floatLimits.enabled, &TAppBarPersistent::Enabled),
          Property::Word("MaxWidth", kDefaults.floatLimits.maxWidth, &TAppBarFloatRestrictions::MaxWidth,
                         &TAppBarFloatRestrictions::SetMaxWidth),
          Property::Word("MaxHeight", kDefaults.floatLimits.maxHeight, &TAppBarFloatRestrictions::MaxHeight,
                         &TAppBarFloatRestrictions::SetMaxHeight),
          Property::Word("MinWidth", kDefaults.floatLimits.minWidth, &TAppBarFloatRestrictions::MinWidth,
                         &TAppBarFloatRestrictions::SetMinWidth),
          Property::Word("MinHeight", kDefaults.floatLimits.minHeight, &TAppBarFloatRestrictions::MinHeight,
                         &TAppBarFloatRestrictions::SetMinHeight),
      }};
  return table;
}

void TAppBarFloatRestrictions::SetMaxWidth(uint16_t value) { ChangeLimit(FMaxWidth, value); }
void TAppBarFloatRestrictions::SetMaxHeight(uint16_t value) { ChangeLimit(FMaxHeight, value); }
void TAppBarFloatRestrictions::SetMinWidth(uint16_t value) { ChangeLimit(FMinWidth, value); }
void TAppBarFloatRestrictions::SetMinHeight(uint16_t value) { ChangeLimit(FMinHeight, value); }

void TAppBarFloatRestrictions::ChangeLimit(uint16_t& limit, uint16_t value) {
  // An unchanged limit applies nothing.
  if (value == limit) return;
  limit = value;
  ApplyRestrictions();
}

void TAppBarFloatRestrictions::ApplyRestrictions() {
  // While disabled a new limit is only stored; FApply runs when a later write or sizing finds the
  // group enabled.
  if (Enabled) FApply();
}

RECT TAppBarFloatRestrictions::Bound(const TAppBarDesk& desk, RECT rect, POINT least) const {
  if (!Enabled) return rect;
  MINMAXINFO limits{};
  // `least` stands where no minimum limit is set, and the maximum starts unlimited, so only the
  // set limits narrow the size.
  limits.ptMinTrackSize = least;
  limits.ptMaxTrackSize = POINT{INT_MAX, INT_MAX};
  // This also caps the minimum to the Usable area.
  BoundTrackSize(desk, limits);
  // The minimum goes last, so it wins over a smaller maximum.
  LONG width = std::max(std::min(rect.right - rect.left, limits.ptMaxTrackSize.x), limits.ptMinTrackSize.x);
  LONG height = std::max(std::min(rect.bottom - rect.top, limits.ptMaxTrackSize.y), limits.ptMinTrackSize.y);
  // A minimum the monitor cannot hold makes the bar as large as the monitor
  // lets it be, and no larger: it may come from a larger monitor.
  const RECT area = desk.Usable();
  // The capped minimum alone can leave the form larger than the area. With Usable 1280 wide, a
  // 1500-wide rect and MinWidth 2000, the width is max(1500,1280)=1500, and this line cuts it to
  // 1280.
  if (FMinWidth != 0 && desk.Scale(FMinWidth) >= area.right - area.left) width = area.right - area.left;
  if (FMinHeight != 0 && desk.Scale(FMinHeight) >= area.bottom - area.top) height = area.bottom - area.top;
  // An unchanged size returns the rect unmoved, even where it lies off every work area.
  if (width == rect.right - rect.left && height == rect.bottom - rect.top) return rect;
  rect.right = rect.left + width;
  rect.bottom = rect.top + height;
  // A resized rect is moved only when no monitor's Usable area holds it whole.
  return TAppBarDesk::InSomeWorkArea(rect) ? rect : desk.Fit(rect);
}

void TAppBarFloatRestrictions::BoundTrackSize(const TAppBarDesk& desk, MINMAXINFO& info) const {
  // Fields whose limit is 0 keep the values already in `info`.
  if (!Enabled) return;
  // The limits are design units, in pixels at the DPI of the bar's monitor.
  if (FMaxWidth != 0) info.ptMaxTrackSize.x = desk.Scale(FMaxWidth);
  if (FMaxHeight != 0) info.ptMaxTrackSize.y = desk.Scale(FMaxHeight);
  if (FMinWidth != 0) info.ptMinTrackSize.x = desk.Scale(FMinWidth);
  if (FMinHeight != 0) info.ptMinTrackSize.y = desk.Scale(FMinHeight);
  const RECT area = desk.Usable();
  // Only the minimum is capped to the area: a maximum larger than the monitor is left as it is.
  info.ptMinTrackSize.x = std::min<LONG>(info.ptMinTrackSize.x, area.right - area.left);
  info.ptMinTrackSize.y = std::min<LONG>(info.ptMinTrackSize.y, area.bottom - area.top);
}

// ---- TAppBarSizing, TAppBarSliding

const PropertyTable& TAppBarSizing::Properties() {
  static const PropertyTable table{
      TAppBarPersistent::Properties(),
      {
          Property::Word("HorizontalIncrement", kDefaults.sizing.horizontal, &TAppBarSizing::HorizontalIncrement),
          Property::Word("VerticalIncrement", kDefaults.sizing.vertical, &TAppBarSizing::VerticalIncrement),
      }};
  return table;
}

const PropertyTable& TAppBarSliding::Properties() {
  static const PropertyTable table{
      TAppBarPersistent::Properties(),
      {
          Property::Word("SlideTime", kDefaults.sliding.milliseconds, &TAppBarSliding::SlideTime),
      }};
  return table;
}

// ---- TAppBarRegistrySaver

const PropertyTable& TAppBarRegistrySaver::Properties() {
  static const PropertyTable table{
      TAppBarPersistent::Properties(),
      {
          Property::Boolean("Enabled", false, &TAppBarPersistent::Enabled),
          Property::String("IniFileName", "", &TAppBarRegistrySaver::IniFileName),
          Property::String("IniSection", "", &TAppBarRegistrySaver::IniSection),
          Property::Enumeration("RegLocation", AppBarRegLocationType, TAppBarRegLocation::rlCurrentUser,
                                &TAppBarRegistrySaver::RegLocation, &TAppBarRegistrySaver::SetRegLocation),
          Property::String("RegKey", NoDefault, &TAppBarRegistrySaver::RegKey, &TAppBarRegistrySaver::SetRegKey),
          Property::Set("RestoreProperties", AppBarRestorePropertyType, kDefaultRestoreProperties,
                        &TAppBarRegistrySaver::RestoreProperties),
          Property::Set("Options", AppBarRegOptionType, TAppBarRegOptions{TAppBarRegOption::saveOnClose},
                        &TAppBarRegistrySaver::Options),
          Property::Enumeration("Storage", AppBarStorageTypeType, TAppBarStorageType::useRegistry,
                                &TAppBarRegistrySaver::Storage),
      }};
  return table;
}

}  // namespace appbar
