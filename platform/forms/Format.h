/// @file
/// printf-style message formatting for the framework's exception texts, e.g.
/// FormatText("Failed to get data for '%s'", {name}). Supported: `%s` (text),
/// `%d` (signed decimal), `%u` (unsigned decimal), `%x` (hexadecimal), `%%` (a percent sign).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace appbar::forms {

/// One argument of FormatText: a text or an integer.
class FormatArg {
 public:
  /// A text argument, or an integer one kept as a 64-bit signed value.
  ///@{
  FormatArg(std::string_view text) : FValue(std::string(text)) {}
  FormatArg(const char* text) : FValue(std::string(text)) {}
  FormatArg(const std::string& text) : FValue(text) {}
  template <class T, std::enable_if_t<std::is_integral_v<T>, int> = 0>
  FormatArg(T number) : FValue(static_cast<int64_t>(number)) {}

  ///@}
  /// The text or the integer.
  const std::variant<std::string, int64_t>& Value() const noexcept { return FValue; }

 private:
  std::variant<std::string, int64_t> FValue;
};

/// The format with its specifiers replaced by the arguments in order.
/// Throws EConvertError when a specifier has no argument or one of the wrong kind.
std::string FormatText(std::string_view format, std::initializer_list<FormatArg> args);

}  // namespace appbar::forms
