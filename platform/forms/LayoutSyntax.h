/// @file
/// The text form of stored layouts:
/// @code
///   object Form1: TForm1
///     Caption = 'AppBar demo'
///     BorderIcons = [biSystemMenu, biMinimize]
///     Font.Height = -11
///     object AppBar1: TAppBar
///       RegistrySaver.Enabled = True
///     end
///   end
/// @endcode
/// Values are integers (decimal, or hexadecimal after '$'; negative after '-'),
/// strings (single-quoted, '' for a quote, \#n for the character with code n,
/// segments written next to each other join), identifiers, and sets of
/// identifiers or integers in brackets. An object's properties come before the
/// objects it contains. Names and keywords ignore case.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace appbar::forms {

/// An identifier value, such as True or bpLeft.
struct LayoutIdentifier {
  /// The identifier as written.
  std::string Name;
};

/// A set value: its elements in the order written.
struct LayoutSet {
  /// Each element an integer or an identifier.
  std::vector<std::variant<int64_t, LayoutIdentifier>> Elements;
};

/// A value of a layout: an integer, a string, an identifier or a set.
using LayoutValue = std::variant<int64_t, std::string, LayoutIdentifier, LayoutSet>;

/// One property line of a layout object.
struct LayoutProperty {
  std::string Path;  ///< "Left", "Docking.Width"
  /// The value given.
  LayoutValue Value;
  /// The line of the text it is on, from 1.
  int Line = 0;
};

/// One object of a layout: an object's header line, its property lines and the objects it contains.
struct LayoutObject {
  /// The component's name.
  std::string Name;
  /// The component's class name.
  std::string ClassName;
  /// The line of its object header, from 1.
  int Line = 0;
  /// Its properties in the order written.
  std::vector<LayoutProperty> Properties;
  /// The objects it contains, in the order written.
  std::vector<LayoutObject> Children;
};

/// The tree of a layout text; a syntax error is an EReadError naming its line.
LayoutObject ParseLayout(std::string_view text);
/// One value on its own, as property paths are written with; EPropertyError when malformed.
LayoutValue ParseLayoutValue(std::string_view text);

/// A value as a layout writes it: strings quoted, sets in brackets.
// A value as a layout writes it.
std::string LayoutValueText(const LayoutValue& value);
/// A text as a layout string: quoted, a quote doubled, control characters as \#n outside the quotes.
std::string QuoteLayoutString(std::string_view text);

}  // namespace appbar::forms
