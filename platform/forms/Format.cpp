/*
 * Builds message text in one pass over the format: ordinary characters are copied, `%%` gives a
 * percent sign, and each other specifier takes the next argument in order. `%s` needs a text
 * argument; `%d`, `%u` and `%x` need an integer one and are written by IntegerText. A specifier
 * left unfinished, without an argument or of the wrong kind throws EConvertError naming the whole
 * format. Arguments left over after the last specifier are ignored.
 */
#include "platform/forms/Format.h"

#include <cstdio>

#include "platform/forms/Exceptions.h"

namespace appbar::forms {

namespace {
[[noreturn]] void ThrowBadFormat(std::string_view format) {
  throw EConvertError("Format '" + std::string(format) + "' invalid or incompatible with argument");
}

std::string IntegerText(int64_t value, char specifier) {
  // 32 characters hold any 64-bit value in decimal with its sign, or in hexadecimal.
  char buffer[32];
  switch (specifier) {
    case 'd': std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(value)); break;
    case 'u': std::snprintf(buffer, sizeof buffer, "%llu", static_cast<unsigned long long>(value)); break;
    default:  // 'x'; a negative value shows its 32-bit two's complement, like the platform's own messages
      // For example, -1 gives "FFFFFFFF" and 255 gives "FF": upper case, with no prefix.
      std::snprintf(buffer, sizeof buffer, "%llX",
                    static_cast<unsigned long long>(value < 0 ? static_cast<uint32_t>(value) : value));
      break;
  }
  return buffer;
}
}  // namespace

std::string FormatText(std::string_view format, std::initializer_list<FormatArg> args) {
  std::string result;
  result.reserve(format.size() + 16);
  const FormatArg* next = args.begin();
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      result += format[i];
      continue;
    }
    // A '%' as the last character has no specifier to read.
    if (++i == format.size()) ThrowBadFormat(format);
    const char specifier = format[i];
    if (specifier == '%') {
      result += '%';
      continue;
    }
    if (next == args.end()) ThrowBadFormat(format);
    const auto& value = (next++)->Value();
    // For example, FormatText("%d%%", {5}) gives "5%", while "%s" with an integer throws.
    if (specifier == 's' && std::holds_alternative<std::string>(value)) {
      result += std::get<std::string>(value);
    } else if ((specifier == 'd' || specifier == 'u' || specifier == 'x') && std::holds_alternative<int64_t>(value)) {
      result += IntegerText(std::get<int64_t>(value), specifier);
    } else {
      ThrowBadFormat(format);
    }
  }
  return result;
}

}  // namespace appbar::forms
