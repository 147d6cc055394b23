/*
 * Keeps an INI file as its list of lines, each with its own line end, and works out what a line
 * means only when asked. Parse splits the text and Text joins it back. Every query and edit runs
 * Classify again on the lines it visits: SectionRanges finds the blocks a section name heads, and
 * FindEntry searches those blocks for a key. Edits change lines_ in place, so the lines are the
 * only state and found indices must stay valid while lines go.
 */
#include "platform/sim/kernel32/ProfileDocument.h"

#include <algorithm>

#include "platform/sim/core/AsciiCase.h"
#include "platform/sim/core/Blanks.h"

namespace sim {

namespace {

// Needs two characters with the same quote at both ends: "'x'" gives x and "\"\"" gives empty,
// while a lone quote or "'x\"" stays as it is.
std::string_view Unquote(std::string_view value) {
  if (value.size() >= 2 && value.front() == value.back() && (value.front() == '"' || value.front() == '\''))
    return value.substr(1, value.size() - 2);
  return value;
}

// Compares without regard to case and keeps the spelling seen first.
void AddOnce(std::vector<std::string>& names, std::string_view name) {
  if (std::none_of(names.begin(), names.end(), [&](const std::string& n) { return EqualsIgnoringCase(n, name); }))
    names.emplace_back(name);
}

}  // namespace

// "a\r\nb\nc" gives three lines with line ends "\r\n", "\n" and none. A final "\n" adds no empty
// line, because the loop stops once the text is used up.
ProfileDocument ProfileDocument::Parse(std::string_view text) {
  ProfileDocument document;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    Line line;
    if (end == std::string_view::npos) {
      line.text = text;
      text = {};
    } else {
      bool crlf = end > 0 && text[end - 1] == '\r';
      line.text = text.substr(0, crlf ? end - 1 : end);
      line.newline = crlf ? "\r\n" : "\n";
      text.remove_prefix(end + 1);
    }
    document.lines_.push_back(std::move(line));
  }
  // A file whose first line has no line end keeps CR LF for added lines.
  if (!document.lines_.empty() && !document.lines_.front().newline.empty())
    document.newline_ = document.lines_.front().newline;
  return document;
}

// A file of "[s]" alone that gains "k=v" comes out as "[s]\r\nk=v\r\n".
std::string ProfileDocument::Text() const {
  std::string text;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    text += lines_[i].text;
    // A line that was last and gets followed needs the line end it lacked.
    text += lines_[i].newline.empty() && i + 1 < lines_.size() ? newline_ : lines_[i].newline;
  }
  return text;
}

// The order of the tests decides: a line starting with ";" is a comment even if it holds "=", and
// "[a=b" is a section. A section without "]" takes the rest of the line as its name.
ProfileDocument::Parsed ProfileDocument::Classify(std::string_view text) {
  text = TrimBlanks(text);
  if (text.empty()) return {Kind::Blank, {}, {}};
  if (text.front() == ';') return {Kind::Comment, {}, {}};
  if (text.front() == '[') {
    std::size_t close = text.find(']');
    return {Kind::Section, TrimBlanks(text.substr(1, close == std::string_view::npos ? close : close - 1)), {}};
  }
  std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) return {Kind::Other, {}, {}};
  return {Kind::Entry, TrimBlanks(text.substr(0, equals)), TrimBlanks(text.substr(equals + 1))};
}

// Each matching header starts a range that any later header ends. For [A], x, [B], y, [a], z this
// gives {0,2} and {4,6}.
std::vector<ProfileDocument::Range> ProfileDocument::SectionRanges(std::string_view section) const {
  section = TrimBlanks(section);
  std::vector<Range> ranges;
  bool inside = false;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    Parsed line = Classify(lines_[i].text);
    if (line.kind != Kind::Section) continue;
    if (inside) ranges.back().end = i;
    inside = EqualsIgnoringCase(line.name, section);
    if (inside) ranges.push_back({i, lines_.size()});
  }
  return ranges;
}

// Scans the ranges in file order, so the earliest matching line wins.
std::optional<std::size_t> ProfileDocument::FindEntry(const std::vector<Range>& ranges, std::string_view key) const {
  for (const Range& range : ranges)
    for (std::size_t i = range.header + 1; i < range.end; ++i)
      if (Parsed parsed = Classify(lines_[i].text); parsed.kind == Kind::Entry && EqualsIgnoringCase(parsed.name, key))
        return i;
  return std::nullopt;
}

void ProfileDocument::Insert(std::size_t index, std::string text) {
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index), Line{std::move(text), newline_});
}

std::vector<std::string> ProfileDocument::SectionNames() const {
  std::vector<std::string> names;
  for (const Line& line : lines_)
    if (Parsed parsed = Classify(line.text); parsed.kind == Kind::Section) AddOnce(names, parsed.name);
  return names;
}

// A section that is there but holds no keys gives an empty list, not nullopt.
std::optional<std::vector<std::string>> ProfileDocument::KeyNames(std::string_view section) const {
  std::vector<Range> ranges = SectionRanges(section);
  if (ranges.empty()) return std::nullopt;
  std::vector<std::string> names;
  for (const Range& range : ranges)
    for (std::size_t i = range.header + 1; i < range.end; ++i)
      if (Parsed parsed = Classify(lines_[i].text); parsed.kind == Kind::Entry) AddOnce(names, parsed.name);
  return names;
}

std::optional<std::string> ProfileDocument::Value(std::string_view section, std::string_view key) const {
  std::optional<std::size_t> line = FindEntry(SectionRanges(section), TrimBlanks(key));
  if (!line) return std::nullopt;
  // For "k =  'x y' " the trimmed value is 'x y', and unquoted it is x y.
  return std::string(Unquote(Classify(lines_[*line].text).value));
}

void ProfileDocument::SetValue(std::string_view section, std::string_view key, std::string_view value) {
  key = TrimBlanks(key);
  std::vector<Range> ranges = SectionRanges(section);
  if (std::optional<std::size_t> line = FindEntry(ranges, key)) {
    // Rebuilds the line from its trimmed name, so "  Key = old" becomes "Key=new". The value is
    // written as given.
    lines_[*line].text = std::string(Classify(lines_[*line].text).name) + "=" + std::string(value);
    return;
  }
  std::string entry = std::string(key) + "=" + std::string(value);
  if (!ranges.empty()) {
    // After the section's last key, so comments and blank lines before the next section stay there.
    std::size_t after = ranges.front().header;
    for (std::size_t i = after + 1; i < ranges.front().end; ++i)
      if (Classify(lines_[i].text).kind == Kind::Entry) after = i;
    Insert(after + 1, std::move(entry));
    return;
  }
  // A blank line is added first unless the last line already is one, so the new section stands
  // apart.
  if (!lines_.empty() && Classify(lines_.back().text).kind != Kind::Blank) Insert(lines_.size(), "");
  Insert(lines_.size(), "[" + std::string(section) + "]");
  Insert(lines_.size(), std::move(entry));
}

bool ProfileDocument::RemoveKey(std::string_view section, std::string_view key) {
  key = TrimBlanks(key);
  std::vector<Range> ranges = SectionRanges(section);
  bool removed = false;
  // Back to front, so the ranges found stay valid while lines go.
  for (auto range = ranges.rbegin(); range != ranges.rend(); ++range) {
    // Counts down from end - 1 to header + 1 and erases every matching line, not just the first.
    for (std::size_t i = range->end; i-- > range->header + 1;) {
      Parsed parsed = Classify(lines_[i].text);
      if (parsed.kind == Kind::Entry && EqualsIgnoringCase(parsed.name, key)) {
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
        removed = true;
      }
    }
  }
  return removed;
}

bool ProfileDocument::RemoveSection(std::string_view section) {
  std::vector<Range> ranges = SectionRanges(section);
  // Erasing the last block first keeps the earlier blocks' indices right.
  for (auto range = ranges.rbegin(); range != ranges.rend(); ++range)
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(range->header),
                 lines_.begin() + static_cast<std::ptrdiff_t>(range->end));
  return !ranges.empty();
}

}  // namespace sim
