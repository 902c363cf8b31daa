#include "toml_quoted_line.hpp"

#include <algorithm>
#include <cstdio>

#include "utf8.hpp"

namespace common {

namespace {

constexpr std::string_view kCut = "...";

bool is_control(char32_t code) {
  return (code < 0x20 && code != '\t') || (code >= 0x7F && code <= 0x9F);
}

struct Shown {
  std::string text;
  std::size_t width;  // in characters
};

// One character as it is shown: itself, or an escape.
Shown shown(std::string_view line, std::size_t at, const Utf8Char& c) {
  char escape[16];
  if (c.length == 0) {
    std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(line[at]));
  } else if (is_control(c.code)) {
    std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(c.code));
  } else {
    return {std::string(line.substr(at, c.length)), 1};
  }
  return {escape, std::string_view(escape).size()};
}

// The bytes of one character: a byte that is no UTF-8 is a character of its own, as the columns
// count it.
std::size_t length_of(const Utf8Char& c) {
  return c.length == 0 ? 1 : c.length;
}

}  // namespace

std::size_t count_columns(std::string_view line) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < line.size(); ++count) at += length_of(decode_utf8(line, at));
  return count;
}

QuotedLine quote_line(std::string_view line, std::size_t column, std::size_t carets) {
  carets = std::max<std::size_t>(carets, 1);
  const std::size_t line_chars = count_columns(line);
  std::size_t first = 0;
  std::size_t last = line_chars;
  if (line_chars > kWholeQuotedLine) {
    const std::size_t middle = std::min(column, line_chars);
    first = middle > kQuotedContext ? middle - kQuotedContext : 0;
    last = std::min(line_chars, middle + kQuotedContext);
    carets = std::min(carets, std::max<std::size_t>(last > column ? last - column : 1, 1));
  }

  QuotedLine quoted;
  std::size_t width = 0;  // characters of the text so far
  if (first > 0) {
    quoted.text = kCut;
    width = kCut.size();
  }
  std::size_t index = 0;
  for (std::size_t at = 0; at < line.size() && index < last;) {
    const Utf8Char c = decode_utf8(line, at);
    const std::size_t length = length_of(c);
    if (index >= first) {
      const Shown one = shown(line, at, c);
      if (index == column) quoted.caret_offset = width;
      if (index >= column && index < column + carets) quoted.carets += one.width;
      quoted.text += one.text;
      width += one.width;
    }
    at += length;
    ++index;
  }
  if (last < line_chars) {
    quoted.text += kCut;
  } else {
    // Past the line's end: the caret stands where the next character would.
    if (column >= index) quoted.caret_offset = width + (column - index);
    const std::size_t inside = column < index ? index - column : 0;
    if (carets > inside) quoted.carets += carets - inside;
  }
  return quoted;
}

}  // namespace common
