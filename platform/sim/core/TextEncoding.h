// The encodings Windows tools write text files in, as the registry and INI
// files meet them: UTF-8 or ANSI text without a mark, UTF-8 with a byte order
// mark, and UTF-16 in either byte order with its mark (what Notepad and the
// registry editor's export write). The platform works on UTF-8 text and writes
// a file back in the encoding it came in.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sim {

enum class TextEncoding { Plain, Utf8WithMark, Utf16LittleEndian, Utf16BigEndian };

struct DecodedText {
  TextEncoding encoding = TextEncoding::Plain;
  std::string text;  // UTF-8 (or the file's own bytes, for Plain), without the mark
};

// The text of a file's bytes. Text without a mark is taken byte for byte.
// nullopt, with the reason in `error`, for text in an encoding not read here
// (UTF-32) and for UTF-16 that ends in half a character. A UTF-16 unit that
// is half of a pair without its other half is kept as a three-byte sequence
// of its own, so the file is written back as it was.
std::optional<DecodedText> DecodeText(std::string_view bytes, std::string& error);

// The bytes of `text` in `encoding`, its mark first. Bytes that are not UTF-8
// become U+FFFD in UTF-16, as Windows converts them.
std::string EncodeText(std::string_view text, TextEncoding encoding);

// UTF-8 text as UTF-16 and back, as the wide (W) calls take and hand out
// text. What is not well formed (bytes that are no UTF-8 or encode a
// surrogate, a UTF-16 surrogate without its other half) becomes U+FFFD, or
// with `strict` makes the answer nullopt.
std::optional<std::u16string> Utf16FromUtf8(std::string_view text, bool strict = false);
std::optional<std::string> Utf8FromUtf16(std::u16string_view text, bool strict = false);

}  // namespace sim
