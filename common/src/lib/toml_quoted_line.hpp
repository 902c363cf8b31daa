#pragma once
// The source line as a TOML report quotes it: whole when it is of an ordinary length, else a
// window around the fault marked as cut; control characters and bytes that are no UTF-8 are
// shown escaped, so the report never carries them to a terminal.

#include <cstddef>
#include <string>
#include <string_view>

namespace common {

// Lines up to this many characters are quoted whole.
inline constexpr std::size_t kWholeQuotedLine = 1000;
// Characters quoted on each side of the fault in a longer line.
inline constexpr std::size_t kQuotedContext = 100;

struct QuotedLine {
  std::string text;
  std::size_t caret_offset = 0;  // characters of `text` before the first caret
  std::size_t carets = 0;
};

// The characters of `line` as a report's columns count them: a byte that is no UTF-8 is one.
std::size_t count_columns(std::string_view line);

// `column` counts characters from 0; the carets cover `carets` characters from there (at least
// one), characters past the line's end counting one each.
QuotedLine quote_line(std::string_view line, std::size_t column, std::size_t carets);

}  // namespace common
