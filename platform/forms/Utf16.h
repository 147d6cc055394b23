/// @file
/// The framework keeps text in UTF-8 and hands it to the system's wide (W)
/// calls in UTF-16, so names and paths reach Windows whole whatever the
/// program's code page: these are the one place that converts.
#pragma once

#include <string>
#include <string_view>

#include "platform/Win32.h"
#include "platform/forms/Exceptions.h"

namespace appbar::forms {

/// UTF-16 as the W calls take it: wchar_t on Windows, a 16-bit type of the
/// simulated platform's own elsewhere.
///@{
using WideString = std::basic_string<WCHAR>;
using WideStringView = std::basic_string_view<WCHAR>;
///@}

/// Text that is not well formed in the encoding it claims.
class EEncodingError : public Exception {
 public:
  /// The constructors of Exception.
  using Exception::Exception;
};

/// Raise EEncodingError for bytes that are not UTF-8 ("Text is not valid
/// UTF-8: ...", the text with its bytes outside printable ASCII as `\xHH`) and
/// for a surrogate without its other half.
///@{
WideString ToUtf16(std::string_view text);
std::string ToUtf8(WideStringView text);
///@}

/// ToUtf16 for text only shown to a person, such as a failure's message, where
/// a wrong character is better than no message: bytes that are not UTF-8
/// become U+FFFD.
WideString ToUtf16Replacing(std::string_view text);

}  // namespace appbar::forms
