/*
 * Decodes a TOML multi-line basic string straight from its source text, starting at the opening
 * quotes. Reader advances a byte index. It drops a line break right after the opening quotes and
 * turns LF or CRLF into "\n". It expands escapes and stops at the closing quotes, keeping up to
 * two quotes before them. The caller passes a string the parser has already taken, so the reader
 * checks no escape.
 */
#include "toml_multiline_string.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "tomlpp_version.hpp"

namespace common {

namespace {

// Encodes a code point in one to four bytes. For example, U+00E9 is below 0x800, so it gives
// 0xC0|3 = 0xC3, then 0x80|0x29 = 0xA9.
void append_utf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

class Reader {
 public:
  Reader(std::string_view text, std::size_t at) : text_(text), i_(at) {}

  std::string read() {
    i_ += 3;
    line_break();  // a break right after the opening quotes is not part of the value
    std::string out;
    while (i_ < text_.size()) {
      // For a"""""", the match comes at the first quote after a. peek(3) and peek(4) are quotes
      // too, so quotes reaches 5 and two quotes are appended.
      if (text_.compare(i_, 3, R"(""")") == 0) {
        // Up to two quotes before the closing three belong to the value.
        std::size_t quotes = 3;
        while (quotes < 5 && peek(quotes) == '"') ++quotes;
        out.append(quotes - 3, '"');
        break;
      }
      if (peek() == '\\') {
        escape(out);
      } else if (line_break()) {
        out += '\n';
      } else {
        out += text_[i_++];
      }
    }
    return out;
  }

 private:
  char peek(std::size_t ahead = 0) const {
    return i_ + ahead < text_.size() ? text_[i_ + ahead] : '\0';
  }

  bool line_break() {
    if (peek() == '\n') {
      i_ += 1;
      return true;
    }
    if (peek() == '\r' && peek(1) == '\n') {
      i_ += 2;
      return true;
    }
    return false;
  }

  void escape(std::string& out) {
    const char letter = peek(1);
    // Skips the backslash and the letter together. The default case steps back one, so trimming
    // starts right after the backslash.
    i_ += 2;
    switch (letter) {
      case 'b':
        out += '\b';
        return;
      case 't':
        out += '\t';
        return;
      case 'n':
        out += '\n';
        return;
      case 'f':
        out += '\f';
        return;
      case 'r':
        out += '\r';
        return;
      case '"':
        out += '"';
        return;
      case '\\':
        out += '\\';
        return;
      case 'u':
        code_point(out, 4);
        return;
      case 'U':
        code_point(out, 8);
        return;
      default:
        // A line-ending backslash: spaces and tabs up to the break, then every space, tab and
        // line break up to the next other character.
        i_ -= 1;
        while (peek() == ' ' || peek() == '\t') ++i_;
        // Runs through any mix of blanks and line breaks. For "\", three spaces, a break, two
        // spaces, another break, then "x", the value continues with "x".
        for (;;) {
          if (peek() == ' ' || peek() == '\t') {
            ++i_;
          } else if (!line_break()) {
            break;
          }
        }
    }
  }

  void code_point(std::string& out, std::size_t digits) {
    std::uint32_t code = 0;
    const char* start = text_.data() + i_;
    std::from_chars(start, start + std::min(digits, text_.size() - i_), code, 16);
    i_ += digits;
    append_utf8(out, code);
  }

  std::string_view text_;
  std::size_t i_;
};

}  // namespace

std::string read_multiline_basic_string(std::string_view text, std::size_t offset) {
  return Reader(text, offset).read();
}

}  // namespace common
