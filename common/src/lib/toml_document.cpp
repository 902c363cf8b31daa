#include "toml_document.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>

#include "os_error.hpp"
#include "toml_multiline_string.hpp"
#include "toml_prescan.hpp"
#include "toml_quoted_line.hpp"

namespace common {

namespace {

// The text of line `number` (from 1), without its line break.
std::string_view line_of(std::string_view source, std::uint32_t number) {
  // Steps over one '\n' per earlier line. A line number past the last line yields an empty view,
  // so the report quotes an empty line.
  std::size_t start = 0;
  for (std::uint32_t line = 1; line < number; ++line) {
    const std::size_t end = source.find('\n', start);
    if (end == std::string_view::npos) return {};
    start = end + 1;
  }
  std::size_t end = source.find('\n', start);
  if (end == std::string_view::npos) end = source.size();
  std::string_view line = source.substr(start, end - start);
  // Drops the '\r' of a CRLF ending so it is not quoted or counted as a column.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

toml::source_region region_at(const toml::source_position& at) {
  toml::source_region region;
  region.begin = at;
  region.end = at;
  return region;
}

bool same_position(const toml::source_position& a, const toml::source_position& b) {
  return a.line == b.line && a.column == b.column;
}

// Gives the strings that toml++ reads otherwise than TOML 1.0 their value read from the text.
class ExactStrings {
 public:
  ExactStrings(std::string_view text, const std::vector<ExactString>& strings)
      : text_(text), strings_(strings) {}

  void restore(toml::node& node) {
    if (auto* table = node.as_table()) {
      for (auto&& [key, value] : *table) restore(value);
    } else if (auto* array = node.as_array()) {
      for (auto& item : *array) restore(item);
    } else if (auto* text = node.as_string()) {
      // A string is matched when its source position equals the one the prescan recorded for its
      // opening quotes. The recorded offset is the byte where those quotes stand.
      const toml::source_position at = text->source().begin;
      // The strings come in text order, so a binary search finds one.
      const auto found = std::lower_bound(
          strings_.begin(), strings_.end(), at, [](const ExactString& s, const auto& p) {
            return s.at.line < p.line || (s.at.line == p.line && s.at.column < p.column);
          });
      if (found != strings_.end() && same_position(found->at, at)) {
        text->get() = read_multiline_basic_string(text_, found->offset);
      }
    }
  }

 private:
  std::string_view text_;
  const std::vector<ExactString>& strings_;
};

}  // namespace

std::string render_toml_report(std::string_view source, const toml::source_region& region,
                               std::string_view message) {
  // A byte-order mark is not part of the document's first line.
  if (source.substr(0, 3) == "\xEF\xBB\xBF") source.remove_prefix(3);

  // Clamped to 1, so a region with no position still quotes the first line at its first column.
  const std::uint32_t line_number = std::max<std::uint32_t>(region.begin.line, 1);
  const std::uint32_t column = std::max<std::uint32_t>(region.begin.column, 1);
  const std::string_view line = line_of(source, line_number);
  const std::size_t line_chars = count_columns(line);

  std::size_t span = 0;
  // A region on one line from column 5 to column 9 gets 4 carets. A region that runs onto later
  // lines is underlined to the end of its first line: a 10-character line from column 4 gets 10 +
  // 1 - 4 = 7 carets.
  if (region.end.line == region.begin.line && region.end.column > region.begin.column) {
    span = region.end.column - region.begin.column;
  } else if (region.end.line > region.begin.line && line_chars + 1 > column) {
    span = line_chars + 1 - column;
  }
  const QuotedLine quoted = quote_line(line, column - 1, std::min(span, line_chars));

  const std::string number = std::to_string(line_number);
  const std::string gutter(number.size() + 1, ' ');
  std::string report = "TOML parse error at line " + number + ", column " + std::to_string(column);
  report += "\n";
  report += gutter + "|\n";
  report += number + " | ";
  report += quoted.text;
  report += "\n";
  report += gutter + "| " + std::string(quoted.caret_offset, ' ') +
            std::string(quoted.carets, '^') + "\n";
  report += message;
  report += "\n";
  return report;
}

Result<toml::table> parse_toml_document(std::string_view text) {
  const TomlPrescan prescan = prescan_toml(text);
  if (prescan.too_deep) {
    return fail(render_toml_report(text, region_at(*prescan.too_deep),
                                   "nesting deeper than " + std::to_string(kMaxTomlNesting) +
                                       " levels of tables, arrays and dotted keys"));
  }
  if (prescan.refused) {
    return fail(render_toml_report(text, region_at(prescan.refused->at), prescan.refused->message));
  }
  try {
    if (prescan.long_floats.empty() && prescan.stand_ins.empty()) return toml::parse(text);
    // Same positions, so reports still quote the text as the caller gave it.
    toml::table document = toml::parse(text_for_tomlpp(text, prescan));
    ExactStrings(text, prescan.exact_strings).restore(document);
    return document;
  } catch (const toml::parse_error& error) {
    return fail(render_toml_report(text, error.source(), error.description()));
  } catch (const std::bad_alloc&) {
    // std::bad_alloc derives from std::exception, so it must be caught first to report the
    // system's out-of-memory text.
    return os_error(ENOMEM);
  } catch (const std::exception& error) {
    return fail(error.what());
  }
}

}  // namespace common
