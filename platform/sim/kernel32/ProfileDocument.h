// The text of an INI file, read and changed the way the private-profile
// functions treat it: "[section]" lines open sections, "key=value" lines hold
// values, ";" lines are comments. Names compare without regard to case or the
// blanks around them. A change touches only the lines it must, so comments,
// spacing, line ends and unrelated lines survive byte for byte.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

class ProfileDocument {
 public:
  // `text` is the file's text without its byte order mark (see TextEncoding.h).
  static ProfileDocument Parse(std::string_view text);
  std::string Text() const;

  // Each section name once, in the order the file first names it.
  std::vector<std::string> SectionNames() const;
  // The key names of a section (several sections of one name count as one),
  // each once; nullopt when there is no such section.
  std::optional<std::vector<std::string>> KeyNames(std::string_view section) const;
  // A key's value with the blanks around it removed and, when it is enclosed
  // in a pair of double or single quotes, without them; the first of several
  // keys of one name wins.
  std::optional<std::string> Value(std::string_view section, std::string_view key) const;

  // Replaces the key's line in place (keeping the key's spelling), or adds a
  // line after the section's last key, or adds the section at the end.
  void SetValue(std::string_view section, std::string_view key, std::string_view value);
  // Each answers whether there was anything to remove.
  bool RemoveKey(std::string_view section, std::string_view key);
  bool RemoveSection(std::string_view section);

 private:
  struct Line {
    std::string text;     // without its line end
    std::string newline;  // "\r\n", "\n", or empty for a last line without one
  };
  enum class Kind { Blank, Comment, Section, Entry, Other };
  struct Parsed {
    Kind kind = Kind::Other;
    std::string_view name;   // section or key name, trimmed
    std::string_view value;  // an entry's text after "=", trimmed
  };
  struct Range {
    std::size_t header;  // index of the "[section]" line
    std::size_t end;     // index of the next section's line, or the line count
  };

  static Parsed Classify(std::string_view text);
  std::vector<Range> SectionRanges(std::string_view section) const;
  // The index of the first line in `ranges` that holds the (trimmed) key.
  std::optional<std::size_t> FindEntry(const std::vector<Range>& ranges, std::string_view key) const;
  void Insert(std::size_t index, std::string text);

  std::string newline_ = "\r\n";  // for added lines: the file's own, CR LF for a new file
  std::vector<Line> lines_;
};

}  // namespace sim
