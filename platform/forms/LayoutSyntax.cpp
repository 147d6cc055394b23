/*
 * Turns layout text into a LayoutObject tree, and values back into layout text. A Lexer splits the
 * text into tokens that carry their line numbers. A Parser pulls those tokens with one token of
 * lookahead and builds objects, properties and values by recursive descent. Inside the file every
 * fault is a SyntaxError holding a line and a message; ParseLayout turns it into an EReadError
 * naming the line, and ParseLayoutValue turns it into an EPropertyError naming the value.
 * QuoteLayoutString and LayoutValueText write the forms that the lexer reads back.
 */
#include "platform/forms/LayoutSyntax.h"

#include <limits>
#include <optional>

#include "platform/forms/Exceptions.h"
#include "platform/forms/Identifiers.h"

namespace appbar::forms {

namespace {
// Internal fault carrying the line where it was found; it never leaves this file, because each
// public entry converts it.
struct SyntaxError {
  int Line;
  std::string Message;
};

enum class TokenKind { End, Identifier, Integer, String, Symbol };

struct Token {
  TokenKind Kind = TokenKind::End;
  std::string Text;  // identifier, string contents or the symbol
  int64_t Integer = 0;
  // The line of the token's first character, counted from 1 and taken after leading blanks are
  // skipped.
  int Line = 1;
};

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr int HexDigit(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Renders a token for error messages; a string is requoted so the message shows it as written,
// e.g. a string token holding It's shows as 'It''s'.
std::string Describe(const Token& token) {
  switch (token.Kind) {
    case TokenKind::End: return "the end of the text";
    case TokenKind::Integer: return std::to_string(token.Integer);
    case TokenKind::String: return QuoteLayoutString(token.Text);
    case TokenKind::Identifier:
    case TokenKind::Symbol: return "'" + token.Text + "'";
  }
  return {};
}

class Lexer {
 public:
  explicit Lexer(std::string_view text) : FText(text) {}

  // A '-' starts a number only when a digit or '$' follows it, so a lone '-' is reported as an
  // unexpected character. Both '\'' and '#' start a string, since a string may begin with a
  // character code.
  Token Next() {
    SkipBlanks();
    Token token;
    token.Line = FLine;
    if (AtEnd()) return token;
    const char c = Peek();
    if (IsIdentStart(c)) {
      token.Kind = TokenKind::Identifier;
      while (!AtEnd() && IsIdentChar(Peek())) token.Text += Take();
    } else if (IsDigit(c) || c == '$' ||
               (c == '-' && FPos + 1 < FText.size() && (IsDigit(FText[FPos + 1]) || FText[FPos + 1] == '$'))) {
      token.Kind = TokenKind::Integer;
      token.Integer = ReadInteger();
    } else if (c == '\'' || c == '#') {
      token.Kind = TokenKind::String;
      token.Text = ReadString();
    } else if (c == '=' || c == ':' || c == '.' || c == '[' || c == ']' || c == ',') {
      token.Kind = TokenKind::Symbol;
      token.Text = Take();
    } else {
      throw SyntaxError{FLine, FormatText("unexpected character '%s'", {std::string(1, c)})};
    }
    return token;
  }

 private:
  bool AtEnd() const { return FPos >= FText.size(); }
  char Peek() const { return FText[FPos]; }
  char Take() { return FText[FPos++]; }

  void SkipBlanks() {
    while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\r' || Peek() == '\n')) {
      if (Take() == '\n') ++FLine;
    }
  }

  // Worked example: -$1F is read as negative, then hex; digit 1 gives value -1 and digit F gives
  // -1*16-15 = -31, which is negated only for positive input, so -31 is returned.
  int64_t ReadInteger() {
    const bool negative = Peek() == '-';
    if (negative) Take();
    const bool hex = Peek() == '$';
    if (hex) Take();
    const int base = hex ? 16 : 10;
    // Accumulated as a negative number so that the lowest int64 fits.
    int64_t value = 0;
    int digits = 0;
    while (!AtEnd()) {
      const int digit = hex ? HexDigit(Peek()) : (IsDigit(Peek()) ? Peek() - '0' : -1);
      if (digit < 0) break;
      Take();
      ++digits;
      // Keeps value*base-digit at or above the lowest int64. C++ division truncates toward zero,
      // so for this negative bound it rounds up, which is the right limit for an integer value.
      if (value < (std::numeric_limits<int64_t>::min() + digit) / base) throw SyntaxError{FLine, "number too large"};
      value = value * base - digit;
    }
    // A '$' or '-$' with no digit after it ends here.
    if (digits == 0) throw SyntaxError{FLine, "digits expected"};
    // A number run straight into an identifier character, such as $FG, is rejected rather than
    // split into two tokens.
    if (!AtEnd() && IsIdentChar(Peek())) {
      throw SyntaxError{FLine, FormatText("unexpected character '%s' in a number", {std::string(1, Peek())})};
    }
    if (!negative) {
      // Only 9223372036854775808 (or $8000000000000000) reaches this. It fits as a negative number
      // but has no positive int64, so it is accepted only after '-'.
      if (value == std::numeric_limits<int64_t>::min()) throw SyntaxError{FLine, "number too large"};
      value = -value;
    }
    return value;
  }

  // Joins adjoining quoted segments and #n codes into one string and stops at the first character
  // that is neither a quote nor '#', so a blank ends the string. Example: 'It''s'#10 gives It's
  // followed by a line feed.
  std::string ReadString() {
    std::string text;
    while (!AtEnd() && (Peek() == '\'' || Peek() == '#')) {
      if (Take() == '#') {
        int code = 0;
        int digits = 0;
        // The loop stops once code passes 255, so a long run like #2560 cannot overflow int: it
        // stops at 256 and is rejected below. Leading zeros are allowed, so #065 is 65.
        while (!AtEnd() && IsDigit(Peek()) && code <= 255) {
          code = code * 10 + (Take() - '0');
          ++digits;
        }
        if (digits == 0 || code > 255) throw SyntaxError{FLine, "character code 0 to 255 expected after '#'"};
        text += static_cast<char>(code);
        continue;
      }
      for (;;) {
        // A quoted segment must close on its own line; line breaks inside a string are written as
        // #10 or #13 outside the quotes.
        if (AtEnd() || Peek() == '\n' || Peek() == '\r') throw SyntaxError{FLine, "unterminated string"};
        const char c = Take();
        if (c != '\'') {
          text += c;
        } else if (!AtEnd() && Peek() == '\'') {
          text += Take();
        } else {
          break;
        }
      }
    }
    return text;
  }

  std::string_view FText;
  size_t FPos = 0;
  int FLine = 1;
};

// The constructor reads two tokens: FCurrent is the token being parsed, and FNext lets
// StartsKeywordLine tell the keywords from properties with those names. Lexing starts in the
// constructor, so a fault in the first tokens is thrown while the Parser is being built, still
// inside the callers' try blocks.
class Parser {
 public:
  explicit Parser(std::string_view text) : FLexer(text) {
    FCurrent = FLexer.Next();
    FNext = FLexer.Next();
  }

  LayoutObject ParseRoot() {
    LayoutObject root = ParseObject();
    if (FCurrent.Kind != TokenKind::End) throw SyntaxError{FCurrent.Line, "text after the end of the layout"};
    return root;
  }

  LayoutValue ParseLoneValue() {
    LayoutValue value = ParseValue();
    if (FCurrent.Kind != TokenKind::End)
      throw SyntaxError{FCurrent.Line, "unexpected " + Describe(FCurrent) + " after the value"};
    return value;
  }

 private:
  void Advance() {
    FCurrent = std::move(FNext);
    FNext = FLexer.Next();
  }

  bool IsKeyword(const Token& token, std::string_view keyword) const {
    return token.Kind == TokenKind::Identifier && SameText(token.Text, keyword);
  }
  bool IsSymbol(const Token& token, std::string_view symbol) const {
    return token.Kind == TokenKind::Symbol && token.Text == symbol;
  }
  // "end" or "object" starting a line of their own, rather than naming a property.
  bool StartsKeywordLine(std::string_view keyword) const {
    // Compared ignoring case: a line such as End = 3 sets a property named End, while a bare end
    // closes the object.
    return IsKeyword(FCurrent, keyword) && !IsSymbol(FNext, "=") && !IsSymbol(FNext, ".");
  }

  std::string ExpectIdentifier(std::string_view what) {
    if (FCurrent.Kind != TokenKind::Identifier) {
      throw SyntaxError{FCurrent.Line, FormatText("%s expected but %s found", {what, Describe(FCurrent)})};
    }
    std::string text = std::move(FCurrent.Text);
    Advance();
    return text;
  }

  void ExpectSymbol(std::string_view symbol, std::string_view after) {
    if (!IsSymbol(FCurrent, symbol)) {
      throw SyntaxError{FCurrent.Line,
                        FormatText("'%s' expected after %s but %s found", {symbol, after, Describe(FCurrent)})};
    }
    Advance();
  }

  // Recursive: each nested header calls ParseObject again, which returns after consuming its own
  // end.
  LayoutObject ParseObject() {
    LayoutObject object;
    object.Line = FCurrent.Line;
    if (!IsKeyword(FCurrent, "object")) {
      throw SyntaxError{FCurrent.Line, "'object' expected but " + Describe(FCurrent) + " found"};
    }
    Advance();
    object.Name = ExpectIdentifier("object name");
    ExpectSymbol(":", "the object name");
    object.ClassName = ExpectIdentifier("class name");
    for (;;) {
      if (StartsKeywordLine("end")) {
        Advance();
        return object;
      }
      if (StartsKeywordLine("object")) {
        object.Children.push_back(ParseObject());
      } else if (FCurrent.Kind == TokenKind::Identifier) {
        // Properties must come before nested objects, the order in which the layout writer emits
        // them.
        if (!object.Children.empty()) {
          throw SyntaxError{FCurrent.Line, FormatText("property '%s' of %s follows the objects inside it",
                                                      {FCurrent.Text, object.Name})};
        }
        object.Properties.push_back(ParseProperty());
      } else if (FCurrent.Kind == TokenKind::End) {
        // When the text runs out inside an object, the message names the object's header line,
        // while the error's own line is the end of the text.
        throw SyntaxError{FCurrent.Line,
                          FormatText("'end' of object %s (line %d) missing", {object.Name, object.Line})};
      } else {
        throw SyntaxError{FCurrent.Line, "property name or 'end' expected but " + Describe(FCurrent) + " found"};
      }
    }
  }

  LayoutProperty ParseProperty() {
    LayoutProperty property;
    property.Line = FCurrent.Line;
    // Dotted paths such as Font.Height are joined into one Path string, dots kept.
    property.Path = ExpectIdentifier("property name");
    while (IsSymbol(FCurrent, ".")) {
      Advance();
      property.Path += '.';
      property.Path += ExpectIdentifier("property name");
    }
    const int equalsLine = FCurrent.Line;
    ExpectSymbol("=", "property " + property.Path);
    // A value starts on the line of its name, so a missing one is reported there.
    if (FCurrent.Line != equalsLine) {
      throw SyntaxError{equalsLine, FormatText("value expected after '%s =' on its line", {property.Path})};
    }
    property.Value = ParseValue();
    return property;
  }

  // Integers, strings and identifiers are single tokens; anything else must open a set.
  LayoutValue ParseValue() {
    switch (FCurrent.Kind) {
      case TokenKind::Integer: {
        const int64_t value = FCurrent.Integer;
        Advance();
        return value;
      }
      case TokenKind::String: {
        std::string text = std::move(FCurrent.Text);
        Advance();
        return text;
      }
      case TokenKind::Identifier: {
        LayoutIdentifier identifier{std::move(FCurrent.Text)};
        Advance();
        return identifier;
      }
      default: break;
    }
    if (!IsSymbol(FCurrent, "["))
      throw SyntaxError{FCurrent.Line, "value expected but " + Describe(FCurrent) + " found"};
    Advance();
    LayoutSet set;
    // Every element after the first needs a leading comma. So [] is empty and [a, 1] has two
    // elements, but [a,] fails because ']' is not an element. Strings are not allowed in a set.
    while (!IsSymbol(FCurrent, "]")) {
      if (!set.Elements.empty()) ExpectSymbol(",", "a set element");
      if (FCurrent.Kind == TokenKind::Identifier) {
        set.Elements.emplace_back(LayoutIdentifier{std::move(FCurrent.Text)});
      } else if (FCurrent.Kind == TokenKind::Integer) {
        set.Elements.emplace_back(FCurrent.Integer);
      } else {
        throw SyntaxError{FCurrent.Line, "set element or ']' expected but " + Describe(FCurrent) + " found"};
      }
      Advance();
    }
    // Consumes the closing ']'.
    Advance();
    return set;
  }

  Lexer FLexer;
  Token FCurrent;
  Token FNext;
};
}  // namespace

LayoutObject ParseLayout(std::string_view text) {
  try {
    // ParseRoot also requires that nothing but blanks follows the root's end.
    return Parser(text).ParseRoot();
  } catch (const SyntaxError& error) {
    throw EReadError("line %d: %s", {error.Line, error.Message});
  }
}

LayoutValue ParseLayoutValue(std::string_view text) {
  try {
    return Parser(text).ParseLoneValue();
  } catch (const SyntaxError& error) {
    // The message has no line number, since the value stands alone.
    throw EPropertyError("malformed value %s: %s", {QuoteLayoutString(text), error.Message});
  }
}

// Example: a, tab, b, quote gives 'a'#9'b'''. The quote closes before #9 and reopens for b, and
// the final quote is doubled. Bytes of 0x80 and above stay inside the quotes unchanged.
std::string QuoteLayoutString(std::string_view text) {
  std::string result;
  bool quoted = false;
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    // Control characters go outside the quotes, so a string stays on one line.
    if (code < 0x20 || code == 0x7F) {
      if (quoted) result += '\'';
      quoted = false;
      result += '#';
      result += std::to_string(code);
      // A text made only of control characters, such as a single line feed, becomes #10 with no
      // quotes; the lexer still reads it as a string because '#' starts a string.
      continue;
    }
    if (!quoted) result += '\'';
    quoted = true;
    result += c;
    if (c == '\'') result += '\'';
  }
  if (quoted) result += '\'';
  // An empty text produces no segment, so it is written as an empty quoted pair.
  if (result.empty()) result = "''";
  return result;
}

std::string LayoutValueText(const LayoutValue& value) {
  struct Writer {
    std::string operator()(int64_t number) const { return std::to_string(number); }
    std::string operator()(const std::string& text) const { return QuoteLayoutString(text); }
    std::string operator()(const LayoutIdentifier& identifier) const { return identifier.Name; }
    std::string operator()(const LayoutSet& set) const {
      std::string result = "[";
      for (const auto& element : set.Elements) {
        // result holds only "[" until the first element is added, so separators go only between
        // elements, as in [a, 1].
        if (result.size() > 1) result += ", ";
        result += std::holds_alternative<int64_t>(element) ? std::to_string(std::get<int64_t>(element))
                                                           : std::get<LayoutIdentifier>(element).Name;
      }
      return result + "]";
    }
  };
  return std::visit(Writer{}, value);
}

}  // namespace appbar::forms
