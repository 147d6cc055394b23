// The text form of stored layouts:
//   object Form1: TForm1
//     Caption = 'AppBar demo'
//     BorderIcons = [biSystemMenu, biMinimize]
//     Font.Height = -11
//     object AppBar1: TAppBar
//       RegistrySaver.Enabled = True
//     end
//   end
// Values are integers (decimal, or hexadecimal after '$'; negative after '-'),
// strings (single-quoted, '' for a quote, #n for the character with code n,
// segments written next to each other join), identifiers, and sets of
// identifiers or integers in brackets. An object's properties come before the
// objects it contains. Names and keywords ignore case.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace appbar::forms {

struct LayoutIdentifier {
  std::string Name;
};

struct LayoutSet {
  std::vector<std::variant<int64_t, LayoutIdentifier>> Elements;
};

using LayoutValue = std::variant<int64_t, std::string, LayoutIdentifier, LayoutSet>;

struct LayoutProperty {
  std::string Path;  // "Left", "Docking.Width"
  LayoutValue Value;
  int Line = 0;
};

struct LayoutObject {
  std::string Name;
  std::string ClassName;
  int Line = 0;
  std::vector<LayoutProperty> Properties;
  std::vector<LayoutObject> Children;
};

// The tree of a layout text; a syntax error is an EReadError naming its line.
LayoutObject ParseLayout(std::string_view text);
// One value on its own, as property paths are written with; EPropertyError when malformed.
LayoutValue ParseLayoutValue(std::string_view text);

// A value as a layout writes it.
std::string LayoutValueText(const LayoutValue& value);
std::string QuoteLayoutString(std::string_view text);

}  // namespace appbar::forms
