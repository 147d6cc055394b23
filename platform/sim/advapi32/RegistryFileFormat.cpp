#include "platform/sim/advapi32/RegistryFileFormat.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <vector>

#include "platform/sim/core/AsciiCase.h"
#include "platform/sim/core/Blanks.h"

namespace sim {

namespace {

constexpr std::string_view kHeader = "Windows Registry Editor Version 5.00";
constexpr std::string_view kNewline = "\r\n";
constexpr std::size_t kHexLineLimit = 76;  // wrap long hex data as exported files do, short of 80 columns

constexpr char kHexDigits[] = "0123456789abcdef";

void AppendQuoted(std::string& out, std::string_view text) {
  out += '"';
  for (char c : text) {
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  out += '"';
}

// A REG_SZ the quoted form carries exactly: one terminating null, no other, no line break.
bool IsPlainString(const std::vector<BYTE>& data) {
  if (data.empty() || data.back() != 0) return false;
  return std::none_of(data.begin(), data.end() - 1, [](BYTE b) { return b == 0 || b == '\r' || b == '\n'; });
}

void AppendHex(std::string& out, std::size_t lineStart, const std::vector<BYTE>& data) {
  for (std::size_t i = 0; i < data.size(); ++i) {
    out += kHexDigits[data[i] >> 4];
    out += kHexDigits[data[i] & 0xF];
    if (i + 1 == data.size()) break;
    out += ',';
    if (out.size() - lineStart >= kHexLineLimit) {
      out += '\\';
      out += kNewline;
      lineStart = out.size();
      out += "  ";
    }
  }
}

void AppendValue(std::string& out, const RegistryValue& value) {
  const std::size_t lineStart = out.size();
  if (value.name.empty())
    out += '@';
  else
    AppendQuoted(out, value.name);
  out += '=';
  if (value.type == REG_SZ && IsPlainString(value.data)) {
    AppendQuoted(out, std::string_view(reinterpret_cast<const char*>(value.data.data()), value.data.size() - 1));
  } else if (value.type == REG_DWORD && value.data.size() == 4) {
    DWORD number = static_cast<DWORD>(value.data[0]) | static_cast<DWORD>(value.data[1]) << 8 |
                   static_cast<DWORD>(value.data[2]) << 16 | static_cast<DWORD>(value.data[3]) << 24;
    out += "dword:";
    for (int shift = 28; shift >= 0; shift -= 4) out += kHexDigits[(number >> shift) & 0xF];
  } else {
    if (value.type == REG_BINARY) {
      out += "hex:";
    } else {
      char type[16];
      auto end = std::to_chars(type, type + sizeof type, value.type, 16).ptr;
      out += "hex(";
      out.append(type, end);
      out += "):";
    }
    AppendHex(out, lineStart, value.data);
  }
  out += kNewline;
}

// Each key's section follows its parent's, subkeys in order; the path is kept
// in one string cut back to the parent's length, so a deep tree costs neither
// stack nor a copy of every path above it.
void AppendRoot(std::string& out, const RegistryKey& root) {
  std::string path;
  std::vector<std::size_t> pathEnds;  // pathEnds[d]: length of the path of the key last visited at depth d
  WalkKeys(root, [&](const RegistryKey& key, std::size_t depth) {
    pathEnds.resize(depth + 1);
    if (depth == 0) {
      path = key.name;
    } else {
      path.resize(pathEnds[depth - 1]);
      path += '\\';
      path += key.name;
    }
    pathEnds[depth] = path.size();
    if (depth == 0 && key.values.empty()) return true;
    out += '[';
    out += path;
    out += ']';
    out += kNewline;
    for (const RegistryValue& value : key.values) AppendValue(out, value);
    out += kNewline;
    return true;
  });
}

std::optional<unsigned> HexDigit(char c) {
  if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<unsigned>(c - 'A' + 10);
  return std::nullopt;
}

// Parses 1 to `maxDigits` hex digits making up all of `text`.
std::optional<DWORD> ParseHexNumber(std::string_view text, std::size_t maxDigits) {
  if (text.empty() || text.size() > maxDigits) return std::nullopt;
  DWORD number = 0;
  for (char c : text) {
    auto digit = HexDigit(c);
    if (!digit) return std::nullopt;
    number = number << 4 | *digit;
  }
  return number;
}

struct NameLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return LessIgnoringCase(a, b); }
};

// A key as the parser gathers it: names looked up through ordered indexes, so
// a file of n keys and values reads in n log n, whatever order it lists them in.
struct GatheredKey {
  std::string name;
  std::vector<RegistryValue> values;                     // in the order first set
  std::map<std::string, std::size_t, NameLess> valueAt;  // name -> index in values
  std::map<std::string, std::size_t, NameLess> subkeys;  // name -> index of the gathered key
};

class Parser {
 public:
  explicit Parser(std::string_view text) {
    for (RegistryRoot root : kRegistryRoots) keys_.push_back({std::string(RootName(root)), {}, {}, {}});
    std::size_t start = 0;
    while (start <= text.size()) {
      std::size_t end = text.find('\n', start);
      std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      lines_.push_back(line);
      if (end == std::string_view::npos) break;
      start = end + 1;
    }
  }

  ParsedRegistryFile Run() {
    if (std::all_of(lines_.begin(), lines_.end(), [](std::string_view l) { return TrimBlanks(l).empty(); })) return {};
    next_ = 0;
    while (TrimBlanks(lines_[next_]).empty()) ++next_;
    if (TrimBlanks(lines_[next_++]) != kHeader) {
      Fail("expected \"" + std::string(kHeader) + "\" as the first line");
      return std::move(result_);
    }
    while (next_ < lines_.size() && result_.ok()) {
      std::string_view line = TrimBlanks(lines_[next_]);
      ++next_;
      if (line.empty() || line.front() == ';') continue;
      if (line.front() == '[')
        ReadSection(line);
      else if (line.front() == '"' || line.front() == '@')
        ReadValue(line);
      else
        Fail("expected a [key] line, a \"name\"= or @= value line, or a ; comment");
    }
    if (result_.ok()) Build();
    return std::move(result_);
  }

 private:
  // Reports against the line last taken; the first fault found is the one reported.
  void Fail(std::string reason) {
    if (!result_.ok()) return;
    result_.errorLine = next_;
    result_.error = std::move(reason);
  }

  void ReadSection(std::string_view line) {
    if (line.back() != ']') {
      Fail("a key line must end with ]");
      return;
    }
    std::string_view path = line.substr(1, line.size() - 2);
    if (!path.empty() && path.front() == '-') {
      Fail("removing a key ([-...]) has no meaning in this file");
      return;
    }
    std::size_t split = path.find('\\');
    auto root = RootFromName(path.substr(0, split));
    if (!root) {
      Fail("the key must lie under HKEY_CURRENT_USER or HKEY_LOCAL_MACHINE");
      return;
    }
    current_ = static_cast<std::size_t>(*root);
    if (split == std::string_view::npos) return;
    std::string_view below = path.substr(split + 1);
    std::vector<std::string> names;
    if (below.empty() || below.back() == '\\' || SplitKeyPath(below, names) != ERROR_SUCCESS) {
      Fail("the key path has an empty or overlong key name");
      return;
    }
    if (names.size() > kMaxKeyDepth) {
      Fail("the key lies more than " + std::to_string(kMaxKeyDepth) + " levels below its root");
      return;
    }
    for (std::string& name : names) {
      auto [it, added] = keys_[*current_].subkeys.try_emplace(name, keys_.size());
      current_ = it->second;
      if (added) keys_.push_back({std::move(name), {}, {}, {}});
    }
  }

  // Moves the gathered keys into the tree, subkeys in the order Windows lists them.
  void Build() {
    struct Pending {
      std::size_t gathered;
      RegistryKey* key;
    };
    std::vector<Pending> pending;
    for (RegistryRoot root : kRegistryRoots)
      pending.push_back({static_cast<std::size_t>(root), &result_.tree.Root(root)});
    while (!pending.empty()) {
      auto [index, key] = pending.back();
      pending.pop_back();
      GatheredKey& from = keys_[index];
      key->values = std::move(from.values);
      key->subkeys.reserve(from.subkeys.size());  // no reallocation below: the pointers kept stay valid
      for (const auto& [name, subkeyIndex] : from.subkeys) {
        RegistryKey& subkey = key->subkeys.emplace_back();
        subkey.name = std::move(keys_[subkeyIndex].name);
        pending.push_back({subkeyIndex, &subkey});
      }
    }
  }

  void ReadValue(std::string_view line) {
    if (!current_) {
      Fail("a value line comes before any [key] line");
      return;
    }
    RegistryValue value;
    if (line.front() == '@') {
      line.remove_prefix(1);
    } else {
      auto name = ReadQuoted(line);
      if (!name) return;
      value.name = std::move(*name);
    }
    line = TrimBlanks(line);
    if (line.empty() || line.front() != '=') {
      Fail("expected = after the value name");
      return;
    }
    line = TrimBlanks(line.substr(1));
    if (!ReadData(line, value)) return;
    GatheredKey& key = keys_[*current_];
    auto [it, added] = key.valueAt.try_emplace(value.name, key.values.size());
    if (added) {
      key.values.push_back(std::move(value));
    } else {  // a later line for the same name changes the value, keeping its spelling and place
      key.values[it->second].type = value.type;
      key.values[it->second].data = std::move(value.data);
    }
  }

  // Reads a quoted string at the start of `line` and leaves `line` after it.
  std::optional<std::string> ReadQuoted(std::string_view& line) {
    std::string text;
    for (std::size_t i = 1; i < line.size(); ++i) {
      char c = line[i];
      if (c == '"') {
        line.remove_prefix(i + 1);
        return text;
      }
      if (c == '\\') {
        if (i + 1 == line.size() || (line[i + 1] != '\\' && line[i + 1] != '"')) {
          Fail("only \\\\ and \\\" may follow a backslash in a quoted text");
          return std::nullopt;
        }
        c = line[++i];
      }
      text += c;
    }
    Fail("a quoted text has no closing quote");
    return std::nullopt;
  }

  bool ReadData(std::string_view data, RegistryValue& value) {
    if (!data.empty() && data.front() == '"') {
      auto text = ReadQuoted(data);
      if (!text) return false;
      if (!TrimBlanks(data).empty()) {
        Fail("unexpected text after the closing quote");
        return false;
      }
      value.type = REG_SZ;
      value.data.assign(text->begin(), text->end());
      value.data.push_back(0);
      return true;
    }
    if (data.starts_with("dword:")) {
      constexpr std::size_t kDwordDigits = 8;
      const std::string_view digits = data.substr(6);
      auto number = digits.size() == kDwordDigits ? ParseHexNumber(digits, kDwordDigits) : std::nullopt;
      if (!number) {
        Fail("dword: must be followed by exactly 8 hex digits");
        return false;
      }
      value.type = REG_DWORD;
      value.data = {static_cast<BYTE>(*number), static_cast<BYTE>(*number >> 8), static_cast<BYTE>(*number >> 16),
                    static_cast<BYTE>(*number >> 24)};
      return true;
    }
    if (data.starts_with("hex:")) {
      value.type = REG_BINARY;
      return ReadHexBytes(data.substr(4), value.data);
    }
    if (data.starts_with("hex(")) {
      std::size_t close = data.find("):");
      auto type = close == std::string_view::npos ? std::nullopt : ParseHexNumber(data.substr(4, close - 4), 8);
      if (!type) {
        Fail("hex( must be followed by a hex type number and ):");
        return false;
      }
      value.type = *type;
      return ReadHexBytes(data.substr(close + 2), value.data);
    }
    if (!data.empty() && data.front() == '-') {
      Fail("removing a value (=-) has no meaning in this file");
      return false;
    }
    Fail("expected \"text\", dword:, hex: or hex(type): after =");
    return false;
  }

  // Reads comma-separated bytes, following lines that end in a backslash.
  bool ReadHexBytes(std::string_view first, std::vector<BYTE>& bytes) {
    std::string text(TrimBlanks(first));
    while (!text.empty() && text.back() == '\\') {
      text.pop_back();
      if (next_ == lines_.size()) {
        Fail("the hex data goes on past the end of the file");
        return false;
      }
      text += TrimBlanks(lines_[next_++]);
    }
    std::string_view rest = TrimBlanks(text);
    if (!rest.empty() && rest.back() == ',') rest.remove_suffix(1);  // as some exporters leave
    while (!rest.empty()) {
      std::size_t comma = rest.find(',');
      auto byte = ParseHexNumber(TrimBlanks(rest.substr(0, comma)), 2);
      if (!byte) {
        Fail("hex data must be bytes of 1 or 2 hex digits separated by commas");
        return false;
      }
      bytes.push_back(static_cast<BYTE>(*byte));
      if (comma == std::string_view::npos) break;
      rest.remove_prefix(comma + 1);
      if (rest.empty()) {
        Fail("hex data must be bytes of 1 or 2 hex digits separated by commas");
        return false;
      }
    }
    return true;
  }

  std::vector<std::string_view> lines_;
  std::size_t next_ = 0;                // index of the next line to read; the one before it is being read
  std::vector<GatheredKey> keys_;       // the roots first, in RegistryRoot order
  std::optional<std::size_t> current_;  // the key of the last [key] line
  ParsedRegistryFile result_;
};

}  // namespace

std::string FormatRegistryFile(const RegistryTree& tree, TextEncoding encoding) {
  std::string out(kHeader);
  out += kNewline;
  out += kNewline;
  for (RegistryRoot root : kRegistryRoots) AppendRoot(out, tree.Root(root));
  return EncodeText(out, encoding);
}

ParsedRegistryFile ParseRegistryFile(std::string_view bytes) {
  std::string error;
  std::optional<DecodedText> decoded = DecodeText(bytes, error);
  if (!decoded) {
    ParsedRegistryFile result;
    result.errorLine = 1;
    result.error = std::move(error);
    return result;
  }
  ParsedRegistryFile result = Parser(decoded->text).Run();
  result.encoding = decoded->encoding;
  return result;
}

}  // namespace sim
