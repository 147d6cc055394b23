/// @file
/// The enumerations, sets, event types and messages of the appbar component.
/// Every enumeration and set is one byte: a set holds the element with ordinal
/// n as bit n, which is also how settings stores keep them.
#pragma once

#include <cstdint>
#include <string_view>

#include "AppBar/BarOptions.h"
#include "platform/Win32.h"
#include "platform/forms/EnumType.h"
#include "platform/forms/Events.h"
#include "platform/forms/Set.h"

/// The bar: the TAppBar component of a form, its options and types, and DesktopBar, the bar for any window.
namespace appbar {

/// Ordinals 0 to 3 are the shell's edge numbers (ABE_LEFT … ABE_BOTTOM) and go
/// to the shell unchanged.
enum class TAppBarPlacement : uint8_t { bpLeft, bpTop, bpRight, bpBottom, bpFloat };
/// A placement field may also hold this: no placement (the bar has left the shell).
inline constexpr TAppBarPlacement kNoPlacement = static_cast<TAppBarPlacement>(255);
/// Whether an ordinal is one a placement field may hold.
constexpr bool IsPlacementOrdinal(unsigned ordinal) {
  return ordinal <= static_cast<unsigned>(TAppBarPlacement::bpFloat) || ordinal == static_cast<unsigned>(kNoPlacement);
}
/// The names of the placements, as layouts and settings stores write them.
///@{
inline constexpr std::string_view AppBarPlacementNames[] = {"bpLeft", "bpTop", "bpRight", "bpBottom", "bpFloat"};
inline constexpr forms::EnumType AppBarPlacementType{"TAppBarPlacement", AppBarPlacementNames};
///@}
/// Left and right: a bar docked there is as thick as it is wide.
constexpr bool IsSideEdge(TAppBarPlacement edge) {
  return edge == TAppBarPlacement::bpLeft || edge == TAppBarPlacement::bpRight;
}
/// Top and bottom: a bar docked there is as thick as it is tall.
constexpr bool IsEndEdge(TAppBarPlacement edge) {
  return edge == TAppBarPlacement::bpTop || edge == TAppBarPlacement::bpBottom;
}
/// A set of placements.
using TAppBarEdges = forms::TSet<TAppBarPlacement>;
/// Every placement.
inline constexpr TAppBarEdges kAllEdges{TAppBarPlacement::bpLeft, TAppBarPlacement::bpTop, TAppBarPlacement::bpRight,
                                        TAppBarPlacement::bpBottom, TAppBarPlacement::bpFloat};

/// When the caption or the taskbar button shows: while floating, always, never.
enum class TAppBarShowBehavior : uint8_t { sbOnFloat, sbShowAlways, sbHideAlways };
/// Its names.
///@{
inline constexpr std::string_view AppBarShowBehaviorNames[] = {"sbOnFloat", "sbShowAlways", "sbHideAlways"};
inline constexpr forms::EnumType AppBarShowBehaviorType{"TAppBarShowBehavior", AppBarShowBehaviorNames};
///@}

// ---- the plain values of appbar::Options, which share these ordinals
/// The component's value of a plain one, and back.
///@{
constexpr TAppBarPlacement PlacementOf(appbar::Placement placement) { return static_cast<TAppBarPlacement>(placement); }
constexpr appbar::Placement PlainPlacement(TAppBarPlacement placement) {
  return static_cast<appbar::Placement>(placement);
}
constexpr TAppBarShowBehavior ShowBehaviorOf(appbar::Shown shown) { return static_cast<TAppBarShowBehavior>(shown); }
constexpr appbar::Shown PlainShown(TAppBarShowBehavior behavior) { return static_cast<appbar::Shown>(behavior); }
constexpr TAppBarEdges EdgesOf(const appbar::AllowedPlacements& allowed) {
  TAppBarEdges edges;
  if (allowed.left) edges.Include(TAppBarPlacement::bpLeft);
  if (allowed.top) edges.Include(TAppBarPlacement::bpTop);
  if (allowed.right) edges.Include(TAppBarPlacement::bpRight);
  if (allowed.bottom) edges.Include(TAppBarPlacement::bpBottom);
  if (allowed.floating) edges.Include(TAppBarPlacement::bpFloat);
  return edges;
}
constexpr appbar::AllowedPlacements PlainEdges(TAppBarEdges edges) {
  return {edges.Contains(TAppBarPlacement::bpLeft), edges.Contains(TAppBarPlacement::bpTop),
          edges.Contains(TAppBarPlacement::bpRight), edges.Contains(TAppBarPlacement::bpBottom),
          edges.Contains(TAppBarPlacement::bpFloat)};
}
///@}
/// The one default of each option.
inline constexpr const appbar::Options& kDefaults = appbar::kDefaultOptions;

/// Where the settings are kept: a registry key or an INI file.
enum class TAppBarStorageType : uint8_t { useRegistry, useIniFile };
/// Its names.
///@{
inline constexpr std::string_view AppBarStorageTypeNames[] = {"useRegistry", "useIniFile"};
inline constexpr forms::EnumType AppBarStorageTypeType{"TAppBarStorageType", AppBarStorageTypeNames};
///@}

/// The registry root of the settings' key: the current user's or the machine's.
enum class TAppBarRegLocation : uint8_t { rlCurrentUser, rlLocalMachine };
/// Its names.
///@{
inline constexpr std::string_view AppBarRegLocationNames[] = {"rlCurrentUser", "rlLocalMachine"};
inline constexpr forms::EnumType AppBarRegLocationType{"TAppBarRegLocation", AppBarRegLocationNames};
///@}

/// When the bar saves its settings by itself: as its form closes, after every move or sizing.
enum class TAppBarRegOption : uint8_t { saveOnClose, saveOnMoveResize };
/// Its names.
///@{
inline constexpr std::string_view AppBarRegOptionNames[] = {"saveOnClose", "saveOnMoveResize"};
inline constexpr forms::EnumType AppBarRegOptionType{"TAppBarRegOption", AppBarRegOptionNames};
///@}
/// A set of them.
using TAppBarRegOptions = forms::TSet<TAppBarRegOption>;

/// A group of stored settings, written and read only when its flag is in RestoreProperties.
enum class TAppBarRestoreProperty : uint8_t {
  rpAllowedEdges,
  rpFormSize,
  rpDocking,
  rpFloatRestrictions,
  rpSizing,
  rpSliding
};
/// Its names.
///@{
inline constexpr std::string_view AppBarRestorePropertyNames[] = {"rpAllowedEdges",      "rpFormSize", "rpDocking",
                                                                  "rpFloatRestrictions", "rpSizing",   "rpSliding"};
inline constexpr forms::EnumType AppBarRestorePropertyType{"TAppBarRestoreProperty", AppBarRestorePropertyNames};
///@}
/// A set of them.
using TAppBarRestoreProperties = forms::TSet<TAppBarRestoreProperty>;
/// The groups kept unless the program says otherwise.
inline constexpr TAppBarRestoreProperties kDefaultRestoreProperties{
    TAppBarRestoreProperty::rpFormSize, TAppBarRestoreProperty::rpDocking, TAppBarRestoreProperty::rpSizing,
    TAppBarRestoreProperty::rpSliding};

/// Events; Sender is always the TAppBar. A `&` parameter may be changed by the handler.
///@{
using TAppBarDockedEvent = forms::TEvent<forms::TObject*, TAppBarPlacement>;
using TAppBarDockingEvent = forms::TEvent<forms::TObject*, TAppBarPlacement&>;
using TAppBarFullScreenAppEvent = forms::TEvent<forms::TObject*, bool>;  ///< Open
using TAppBarWindowArrangeEvent = forms::TEvent<forms::TObject*, bool>;  ///< Beginning
using TAppBarHidingEvent = forms::TEvent<forms::TObject*, bool&>;        ///< AllowOperation, True on entry
///@}

/// The callback message the shell notifies the bar with, in the range of the
/// application's private messages.
inline constexpr UINT WM_APPBARNOTIFY = WM_APP + 0x3A63;

}  // namespace appbar
