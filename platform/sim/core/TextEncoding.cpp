/*
 * Converts between a file's bytes and the UTF-8 text the platform works on, and between UTF-8 and
 * UTF-16. DecodeText picks the encoding from the leading mark and turns UTF-16 into UTF-8.
 * EncodeText walks the UTF-8 with NextCodePoint and writes it out through PutUtf16Units and
 * AppendUtf16. A lone surrogate survives the round trip: decoding writes it as a three-byte
 * sequence, and NextCodePoint reads that back as the same unit. The two direct converters count
 * such units as malformed instead.
 */
#include "platform/sim/core/TextEncoding.h"

#include <cstdint>

namespace sim {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF";
constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// A code point as its one or two UTF-16 units, each handed to `put`.
template <class Put>
void PutUtf16Units(char32_t code, Put put) {
  if (code < 0x10000) {
    put(code);
  } else {
    // Splits the bits above 0x10000 into two halves of ten: U+1F600 leaves 0xF600, so the units
    // are 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
    put(0xD800 + ((code - 0x10000) >> 10));
    put(0xDC00 + ((code - 0x10000) & 0x3FF));
  }
}

// The reverse of PutUtf16Units: 0xD83D and 0xDE00 give 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
char32_t FromSurrogates(char32_t high, char32_t low) { return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00); }

// Callers pass a single UTF-16 unit or a code point of at most 0x10FFFF, so four bytes is the
// longest form; a lone surrogate unit takes the three-byte branch.
void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | code >> 6);
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | code >> 12);
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | code >> 18);
    out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

void AppendUtf16(std::string& out, char32_t unit, bool bigEndian) {
  // The unit fits in 16 bits here, so these two bytes are all of it; the flag only picks which one
  // goes first.
  const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
  out += bigEndian ? high : low;
  out += bigEndian ? low : high;
}

// The next code point of UTF-8 text, taking the three-byte form of a lone
// surrogate as the unit it stands for; U+FFFD for a byte that starts nothing.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  // The lead byte's high bits give the sequence length; a continuation byte, or a byte that starts
  // no form, gets 0.
  const std::size_t length = lead < 0x80             ? 1
                             : (lead & 0xE0) == 0xC0 ? 2
                             : (lead & 0xF0) == 0xE0 ? 3
                             : (lead & 0xF8) == 0xF0 ? 4
                                                     : 0;
  // A bad lead, or a sequence cut short by the end of the text, consumes only one byte, so reading
  // resumes at the next.
  if (length == 0 || at + length > text.size()) {
    ++at;
    return lead < 0x80 ? lead : kReplacement;
  }
  // Keeps the lead's payload bits: 0x7F >> 2 = 0x1F for two bytes, 0x0F for three, 0x07 for four.
  char32_t code = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    // Only the lead is consumed here, so the byte that failed to continue is read again as a lead
    // of its own.
    if ((byte(at + i) & 0xC0) != 0x80) {
      ++at;
      return kReplacement;
    }
    code = code << 6 | (byte(at + i) & 0x3F);
  }
  constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
  // Rejects overlong forms and values past Unicode: C0 80 builds 0, below the two-byte minimum of
  // 0x80, and becomes U+FFFD after one byte. Surrogate values pass this test.
  if (code < kShortest[length] || code > 0x10FFFF) {
    ++at;
    return kReplacement;
  }
  at += length;
  return code;
}

}  // namespace

std::optional<DecodedText> DecodeText(std::string_view bytes, std::string& error) {
  // The first UTF-32 mark starts with the bytes of kUtf16LittleEndianMark, so UTF-32 must be ruled
  // out before UTF-16 is tried. The explicit lengths keep the zero bytes inside the views.
  constexpr std::string_view kUtf32Marks[] = {{"\xFF\xFE\0\0", 4}, {"\0\0\xFE\xFF", 4}};
  if (bytes.starts_with(kUtf32Marks[0]) || bytes.starts_with(kUtf32Marks[1])) {
    error = "its text is UTF-32, which is not read here";
    return std::nullopt;
  }
  if (bytes.starts_with(kUtf8Mark)) return DecodedText{TextEncoding::Utf8WithMark, std::string(bytes.substr(3))};
  const bool little = bytes.starts_with(kUtf16LittleEndianMark);
  if (!little && !bytes.starts_with(kUtf16BigEndianMark)) return DecodedText{TextEncoding::Plain, std::string(bytes)};
  // The size includes the two-byte mark, so an odd size always means half a unit at the end.
  if (bytes.size() % 2 != 0) {
    error = "its UTF-16 text ends in half a character";
    return std::nullopt;
  }
  DecodedText decoded{little ? TextEncoding::Utf16LittleEndian : TextEncoding::Utf16BigEndian, {}};
  decoded.text.reserve(bytes.size() / 2);
  const auto unitAt = [&](std::size_t i) {
    const auto first = static_cast<unsigned char>(bytes[i]), second = static_cast<unsigned char>(bytes[i + 1]);
    return static_cast<char32_t>(little ? first | second << 8 : second | first << 8);
  };
  // Starts past the mark. A high surrogate joins the next unit only when four bytes remain and
  // that unit is a low surrogate; otherwise each half goes through AppendUtf8 alone.
  for (std::size_t i = 2; i < bytes.size(); i += 2) {
    const char32_t unit = unitAt(i);
    if (IsHighSurrogate(unit) && i + 3 < bytes.size() && IsLowSurrogate(unitAt(i + 2))) {
      AppendUtf8(decoded.text, FromSurrogates(unit, unitAt(i + 2)));
      i += 2;
    } else {
      AppendUtf8(decoded.text, unit);
    }
  }
  return decoded;
}

std::string EncodeText(std::string_view text, TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Plain: return std::string(text);
    case TextEncoding::Utf8WithMark: return std::string(kUtf8Mark) + std::string(text);
    case TextEncoding::Utf16LittleEndian:
    case TextEncoding::Utf16BigEndian: break;
  }
  const bool bigEndian = encoding == TextEncoding::Utf16BigEndian;
  std::string out(bigEndian ? kUtf16BigEndianMark : kUtf16LittleEndianMark);
  out.reserve(2 + text.size() * 2);
  for (std::size_t at = 0; at < text.size();) {
    // NextCodePoint always advances at least one byte, so the loop ends, and bytes that are not
    // UTF-8 come out as U+FFFD.
    PutUtf16Units(NextCodePoint(text, at), [&](char32_t unit) { AppendUtf16(out, unit, bigEndian); });
  }
  return out;
}

std::optional<std::u16string> Utf16FromUtf8(std::string_view text, bool strict) {
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t start = at;
    char32_t code = NextCodePoint(text, at);
    // A replacement read from a single byte stood for bytes that are no UTF-8;
    // the character itself takes three.
    const bool malformed = (code == kReplacement && at - start == 1) || IsHighSurrogate(code) || IsLowSurrogate(code);
    // A surrogate read from UTF-8 cannot stand alone in UTF-16, so it counts as malformed, like a
    // bad byte.
    if (malformed) {
      if (strict) return std::nullopt;
      code = kReplacement;
    }
    PutUtf16Units(code, [&](char32_t unit) { out += static_cast<char16_t>(unit); });
  }
  return out;
}

std::optional<std::string> Utf8FromUtf16(std::u16string_view text, bool strict) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t unit = text[i];
    // A high surrogate followed by a low one becomes a single four-byte character, and both units
    // are consumed.
    if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      AppendUtf8(out, FromSurrogates(unit, text[i + 1]));
      ++i;
      continue;
    }
    if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
      if (strict) return std::nullopt;
      unit = kReplacement;
    }
    AppendUtf8(out, unit);
  }
  return out;
}

}  // namespace sim
