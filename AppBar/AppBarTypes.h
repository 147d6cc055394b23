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

/// Ordinals 0 to 3 are the shell's edge numbers (ABE_LEFT … ABE_BOTTOM) and go
/// to the shell unchanged.
enum TAppBarPlacement : uint8_t { bpLeft, bpTop, bpRight, bpBottom, bpFloat };
/// A placement field may also hold this: no placement (the bar has left the shell).
inline constexpr TAppBarPlacement kNoPlacement = static_cast<TAppBarPlacement>(255);
/// Whether an ordinal is one a placement field may hold.
constexpr bool IsPlacementOrdinal(unsigned ordinal) { return ordinal <= bpFloat || ordinal == kNoPlacement; }
/// The names of the placements, as layouts and settings stores write them.
///@{
inline constexpr std::string_view AppBarPlacementNames[] = {"bpLeft", "bpTop", "bpRight", "bpBottom", "bpFloat"};
inline constexpr EnumType AppBarPlacementType{"TAppBarPlacement", AppBarPlacementNames};
///@}
/// Left and right: a bar docked there is as thick as it is wide.
constexpr bool IsSideEdge(TAppBarPlacement edge) { return edge == bpLeft || edge == bpRight; }
/// Top and bottom: a bar docked there is as thick as it is tall.
constexpr bool IsEndEdge(TAppBarPlacement edge) { return edge == bpTop || edge == bpBottom; }
/// A set of placements.
using TAppBarEdges = TSet<TAppBarPlacement>;
/// Every placement.
inline constexpr TAppBarEdges kAllEdges{bpLeft, bpTop, bpRight, bpBottom, bpFloat};

/// When the caption or the taskbar button shows: while floating, always, never.
enum TAppBarShowBehavior : uint8_t { sbOnFloat, sbShowAlways, sbHideAlways };
/// Its names.
///@{
inline constexpr std::string_view AppBarShowBehaviorNames[] = {"sbOnFloat", "sbShowAlways", "sbHideAlways"};
inline constexpr EnumType AppBarShowBehaviorType{"TAppBarShowBehavior", AppBarShowBehaviorNames};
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
  if (allowed.left) edges.Include(bpLeft);
  if (allowed.top) edges.Include(bpTop);
  if (allowed.right) edges.Include(bpRight);
  if (allowed.bottom) edges.Include(bpBottom);
  if (allowed.floating) edges.Include(bpFloat);
  return edges;
}
constexpr appbar::AllowedPlacements PlainEdges(TAppBarEdges edges) {
  return {edges.Contains(bpLeft), edges.Contains(bpTop), edges.Contains(bpRight), edges.Contains(bpBottom),
          edges.Contains(bpFloat)};
}
///@}
/// The one default of each option.
inline constexpr const appbar::Options& kDefaults = appbar::kDefaultOptions;

/// Where the settings are kept: a registry key or an INI file.
enum TAppBarStorageType : uint8_t { useRegistry, useIniFile };
/// Its names.
///@{
inline constexpr std::string_view AppBarStorageTypeNames[] = {"useRegistry", "useIniFile"};
inline constexpr EnumType AppBarStorageTypeType{"TAppBarStorageType", AppBarStorageTypeNames};
///@}

/// The registry root of the settings' key: the current user's or the machine's.
enum TAppBarRegLocation : uint8_t { rlCurrentUser, rlLocalMachine };
/// Its names.
///@{
inline constexpr std::string_view AppBarRegLocationNames[] = {"rlCurrentUser", "rlLocalMachine"};
inline constexpr EnumType AppBarRegLocationType{"TAppBarRegLocation", AppBarRegLocationNames};
///@}

/// When the bar saves its settings by itself: as its form closes, after every move or sizing.
enum TAppBarRegOption : uint8_t { saveOnClose, saveOnMoveResize };
/// Its names.
///@{
inline constexpr std::string_view AppBarRegOptionNames[] = {"saveOnClose", "saveOnMoveResize"};
inline constexpr EnumType AppBarRegOptionType{"TAppBarRegOption", AppBarRegOptionNames};
///@}
/// A set of them.
using TAppBarRegOptions = TSet<TAppBarRegOption>;

/// A group of stored settings, written and read only when its flag is in RestoreProperties.
enum TAppBarRestoreProperty : uint8_t {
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
inline constexpr EnumType AppBarRestorePropertyType{"TAppBarRestoreProperty", AppBarRestorePropertyNames};
///@}
/// A set of them.
using TAppBarRestoreProperties = TSet<TAppBarRestoreProperty>;
/// The groups kept unless the program says otherwise.
inline constexpr TAppBarRestoreProperties kDefaultRestoreProperties{rpFormSize, rpDocking, rpSizing, rpSliding};

/// Events; Sender is always the TAppBar. A `&` parameter may be changed by the handler.
///@{
using TAppBarDockedEvent = TEvent<TObject*, TAppBarPlacement>;
using TAppBarDockingEvent = TEvent<TObject*, TAppBarPlacement&>;
using TAppBarFullScreenAppEvent = TEvent<TObject*, bool>;  ///< Open
using TAppBarWindowArrangeEvent = TEvent<TObject*, bool>;  ///< Beginning
using TAppBarHidingEvent = TEvent<TObject*, bool&>;        ///< AllowOperation, True on entry
///@}

/// The callback message the shell notifies the bar with, in the range of the
/// application's private messages.
inline constexpr UINT WM_APPBARNOTIFY = WM_APP + 0x3A63;
