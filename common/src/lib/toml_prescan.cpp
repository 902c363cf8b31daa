#include "toml_prescan.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

#include "tomlpp_version.hpp"
#include "utf8.hpp"

namespace common {

namespace {

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

bool is_ascii(char c) {
  return static_cast<unsigned char>(c) < 0x80;
}

bool is_bare_key_char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || is_digit(c) || c == '_' || c == '-';
}

// Ten characters besides underscores, a digit first and dashes where a date has them.
bool looks_like_a_date(std::string_view token) {
  std::string compact;
  for (char c : token) {
    if (c != '_') compact += c;
    if (compact.size() > 10) return false;
  }
  return compact.size() == 10 && is_digit(compact[0]) && compact[4] == '-' && compact[7] == '-';
}

// "YYYY-MM-DDT" or "YYYY-MM-DDt" at the start.
bool date_then_t(std::string_view token) {
  if (token.size() < 11) return false;
  for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (!is_digit(token[i])) return false;
  }
  return token[4] == '-' && token[7] == '-' && (token[10] == 'T' || token[10] == 't');
}

// What toml++ takes for the end of a value (Unicode blanks are refused apart).
bool ends_a_value(char c) {
  return c == ' ' || c == '\t' || (c >= '\n' && c <= '\r') || c == ',' || c == ']' || c == '}' ||
         c == '#';
}

// An ASCII character as toml++ names it in its messages.
std::string shown_as_tomlpp_does(char c) {
  switch (c) {
    case '\b':
      return "\\b";
    case '\t':
      return "\\t";
    case '\n':
      return "\\n";
    case '\f':
      return "\\f";
    case '\r':
      return "\\r";
    default:
      break;
  }
  if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
    char code[8];
    std::snprintf(code, sizeof code, "\\u%04X", static_cast<unsigned>(c));
    return code;
  }
  return std::string(1, c);
}

// One character of the same length in UTF-8 that toml++ takes as it is anywhere in a string.
std::string_view stand_in(std::size_t length) {
  switch (length) {
    case 2:
      return "\xC2\x80";  // U+0080
    case 3:
      return "\xE0\xA0\x80";  // U+0800
    default:
      return "\xF0\x90\x80\x80";  // U+10000
  }
}

// TOML's decimal float: sign, integer part without leading zeros, then a fraction, an exponent
// or both; underscores only between digits.
bool is_toml_float(std::string_view token) {
  std::size_t i = 0;
  const std::size_t n = token.size();
  const auto digits = [&] {
    if (i >= n || !is_digit(token[i])) return false;
    ++i;
    while (i < n) {
      if (token[i] == '_' && i + 1 < n && is_digit(token[i + 1])) {
        i += 2;
      } else if (is_digit(token[i])) {
        ++i;
      } else {
        break;
      }
    }
    return true;
  };
  if (i < n && (token[i] == '+' || token[i] == '-')) ++i;
  const std::size_t integer_start = i;
  if (!digits()) return false;
  if (token[integer_start] == '0' && i - integer_start > 1) return false;
  bool fraction = false;
  bool exponent = false;
  if (i < n && token[i] == '.') {
    ++i;
    if (!digits()) return false;
    fraction = true;
  }
  if (i < n && (token[i] == 'e' || token[i] == 'E')) {
    ++i;
    if (i < n && (token[i] == '+' || token[i] == '-')) ++i;
    if (!digits()) return false;
    exponent = true;
  }
  return i == n && (fraction || exponent);
}

// The same value in the shortest form, which for a long literal has an exponent; none when the
// value lies beyond the range of a double (toml++ refuses it then with its own message).
std::optional<std::string> shortest_form(std::string_view token) {
  std::string digits;
  digits.reserve(token.size());
  for (char c : token) {
    if (c != '_') digits += c;
  }
  const bool negative = !digits.empty() && digits[0] == '-';
  std::string_view unsigned_part(digits);
  if (!unsigned_part.empty() && (unsigned_part[0] == '-' || unsigned_part[0] == '+')) {
    unsigned_part.remove_prefix(1);
  }
  double value = 0.0;
  const auto parsed =
      std::from_chars(unsigned_part.data(), unsigned_part.data() + unsigned_part.size(), value);
  if (parsed.ec != std::errc{} || !std::isfinite(value)) return std::nullopt;
  char buffer[32];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (written.ec != std::errc{}) return std::nullopt;
  std::string form = negative ? "-" : "";
  form.append(buffer, written.ptr);
  // "0" or "123" would read as integers.
  if (form.find_first_of(".e") == std::string::npos) form += ".0";
  return form;
}

// A light lexer: it knows strings, comments, keys, headers and brackets, and of values only
// where they open and close and where a bare number runs. Depth is counted as toml++ builds it: a
// key of n parts under a table at depth d puts its value at d + n; an array's items are one deeper.
class Prescan {
 public:
  // Past the first byte that is no UTF-8 nothing is scanned: toml++ stops there with its own
  // report.
  Prescan(std::string_view text, std::size_t limit)
      : text_(text.substr(0, valid_utf8_prefix(text))), limit_(limit) {}

  TomlPrescan run() {
    scan();
    return std::move(result_);
  }

 private:
  // False when the text is refused: too deep or at a character.
  bool scan() {
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") i_ = 3;
    while (!at_end()) {
      const char c = peek();
      if (c == '#') {
        skip_comment();
      } else if (c == '"' || c == '\'') {
        if (expect_key_) key_started_ = true;
        item_expected_ = false;
        if (!skip_string()) return false;
      } else if (c == '\n') {
        advance();
        if (stack_.empty()) start_statement();
      } else if (!is_ascii(c)) {
        mark();
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X",
                      static_cast<unsigned>(decode_utf8(text_, i_).code));
        return refuse(std::string("unexpected character ") + code + " outside a string or comment");
      } else if (expect_key_ && c == '[' && stack_.empty() && !key_started_) {
        if (!scan_header()) return false;
      } else if (expect_key_) {
        if (!key_char(c)) return false;
      } else if (is_digit(c) || c == '+' || c == '-') {
        item_expected_ = false;
        if (!scan_bare_value()) return false;
      } else if (!value_char(c)) {
        return false;
      }
    }
    return true;
  }

  struct Frame {
    bool table;         // inline table; else array
    std::size_t depth;  // depth of the container itself
  };

  bool at_end() const { return i_ >= text_.size(); }
  char peek(std::size_t ahead = 0) const {
    return i_ + ahead < text_.size() ? text_[i_ + ahead] : '\0';
  }
  void advance() {
    const char c = text_[i_++];
    if (c == '\n') {
      ++line_;
      column_ = 1;
    } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
      ++column_;
    }
  }
  void mark() { here_ = toml::source_position{line_, column_}; }

  void start_statement() {
    expect_key_ = true;
    key_started_ = false;
    key_dots_ = 0;
  }

  // False when `depth` goes past the limit; the position is the one marked last.
  bool within(std::size_t depth) {
    if (depth <= limit_) return true;
    result_.too_deep = here_;
    return false;
  }

  // Refuses the text at the position marked last.
  bool refuse(std::string message) {
    result_.refused = TomlRefusal{here_, std::move(message)};
    return false;
  }

  bool key_char(char c) {
    mark();
    advance();
    const std::size_t container = stack_.empty() ? base_ : stack_.back().depth;
    if (c == '.') {
      ++key_dots_;
      return within(container + key_dots_ + 1);
    } else if (c == '=') {
      value_depth_ = container + key_dots_ + 1;
      expect_key_ = false;
      key_started_ = false;
      key_dots_ = 0;
      return within(value_depth_);
    } else if (c == '}' && !stack_.empty() && stack_.back().table) {
      close();
      expect_key_ = false;
    } else if (c != ' ' && c != '\t') {
      key_started_ = true;
    }
    return true;
  }

  bool value_char(char c) {
    mark();
    advance();
    const bool item_expected = item_expected_;
    if (c != ' ' && c != '\t' && c != '\r') item_expected_ = false;
    switch (c) {
      case '[':
        stack_.push_back({false, value_depth_});
        value_depth_ += 1;
        item_expected_ = true;
        return within(value_depth_);
      case '{':
        stack_.push_back({true, value_depth_});
        start_statement();
        return true;
      case ']':
        if (!stack_.empty() && !stack_.back().table) close();
        return true;
      case '}':
        if (!stack_.empty() && stack_.back().table) {
          close();
        } else if (item_expected) {
          // toml++ takes it for granted that an item starts here.
          return refuse("Error while parsing value: could not determine value type");
        }
        return true;
      case ',':
        if (!stack_.empty() && stack_.back().table) start_statement();
        item_expected_ = !stack_.empty() && !stack_.back().table;
        return true;
      default:
        return true;
    }
  }

  void close() {
    stack_.pop_back();
    if (!stack_.empty() && !stack_.back().table) value_depth_ = stack_.back().depth + 1;
  }

  bool skip_blanks() {
    bool any = false;
    for (; peek() == ' ' || peek() == '\t'; any = true) advance();
    return any;
  }

  // "[a.b]" or "[[a.b]]": any part of the path may run through an array of tables.
  bool scan_header() {
    mark();
    const toml::source_position header = here_;
    std::size_t dots = 0;
    advance();
    const bool blanks = skip_blanks();
    if (peek() == '[' && blanks) {
      // "[ [": toml++ refuses the brackets itself.
    } else if (peek() == '[') {
      advance();
      skip_blanks();
      if (!header_key_can_start()) return false;
    } else if (!header_key_can_start()) {
      return false;
    }
    while (!at_end() && peek() != ']' && peek() != '\n' && is_ascii(peek())) {
      if (peek() == '"' || peek() == '\'') {
        if (!skip_string()) return false;
      } else {
        if (peek() == '.') ++dots;
        advance();
      }
    }
    base_ = dots + 1;
    expect_key_ = false;
    here_ = header;
    return within(base_);
  }

  // toml++ takes it for granted that a header's first key starts here; its parse of the key
  // relies on that.
  bool header_key_can_start() {
    const char c = peek();
    if (at_end() || !is_ascii(c) || is_bare_key_char(c) || c == '"' || c == '\'' || c == ']') {
      return true;
    }
    mark();
    return refuse(
        "Error while parsing key: expected bare key starting character or string delimiter, "
        "saw '" +
        shown_as_tomlpp_does(c) + "'");
  }

  // A number, a date or a time: it runs to the next blank, separator or comment.
  // False when the text is refused at the value.
  bool scan_bare_value() {
    mark();
    const toml::source_position at = here_;
    const std::size_t start = i_;
    while (!at_end()) {
      const char c = peek();
      if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ',' || c == ']' || c == '}' ||
          c == '#' || !is_ascii(c)) {
        break;
      }
      advance();
    }
    const std::string_view token = text_.substr(start, i_ - start);
    if (token.size() > kMaxTomlFloatLength && is_toml_float(token)) {
      result_.long_floats.emplace_back(start, token.size());
    }
    if (date_then_t(token)) {
      // toml++ takes for granted that the hour's digits follow the "T".
      const char next = token.size() > 11 ? token[11] : peek();
      if ((token.size() > 11 || !at_end()) && !is_digit(next)) {
        here_ = toml::source_position{at.line, at.column + 11};
        return refuse("Error while parsing time: expected 2-digit hour, saw '" +
                      shown_as_tomlpp_does(next) + "'");
      }
    }
    if (looks_like_a_date(token) && peek() == ' ' && is_digit(peek(1)) && ends_a_value(peek(2))) {
      // toml++ reads on past the space for a time and takes for granted that more follows the
      // digit. Never valid TOML: a digit cannot follow a value.
      return refuse("Error while parsing value: could not determine value type");
    }
    return true;
  }

  void skip_comment() {
    while (!at_end() && peek() != '\n') advance();
  }

  // False when the text is refused inside the string.
  bool skip_string() {
    const char quote = peek();
    const bool basic = quote == '"';
    if (peek(1) == quote && peek(2) == quote) {
      const ExactString string{toml::source_position{line_, column_}, i_};
      bool exact = false;
      for (int k = 0; k < 3; ++k) advance();
      while (!at_end()) {
        if (basic && peek() == '\\') {
          if (!multiline_escape(exact)) return false;
          if (exact && (result_.exact_strings.empty() ||
                        result_.exact_strings.back().offset != string.offset)) {
            result_.exact_strings.push_back(string);
          }
        } else if (peek() == quote && peek(1) == quote && peek(2) == quote) {
          for (int k = 0; k < 3; ++k) advance();
          // Up to two more quotes belong to the content.
          for (int k = 0; k < 2 && peek() == quote; ++k) advance();
          return true;
        } else {
          advance();
        }
      }
      return true;
    }
    advance();
    while (!at_end() && peek() != '\n') {
      if (basic && peek() == '\\') {
        advance();
        if (!at_end() && peek() != '\n') advance();
      } else if (peek() == quote) {
        advance();
        return true;
      } else {
        advance();
      }
    }
    return true;
  }

  bool at_line_break() const { return peek() == '\n' || (peek() == '\r' && peek(1) == '\n'); }

  // A backslash in a multi-line basic string, up to the next character that the string holds.
  // Sets `exact` when that character is one toml++ would trim or must not test.
  bool multiline_escape(bool& exact) {
    advance();
    if (at_end()) return true;
    if (!is_ascii(peek())) {
      mark();
      const std::size_t length = decode_utf8(text_, i_).length;
      return refuse("unknown escape sequence '\\" + std::string(text_.substr(i_, length)) + "'");
    }
    if (peek() != ' ' && peek() != '\t' && !at_line_break()) {
      advance();  // the letter of an ordinary escape, or a quote or backslash
      return true;
    }
    while (peek() == ' ' || peek() == '\t') advance();
    if (!at_line_break()) {
      if (at_end() || is_ascii(peek())) return true;  // toml++ refuses it itself
      mark();
      return refuse(
          "line-ending backslashes must be the last non-whitespace character on the line");
    }
    while (peek() == ' ' || peek() == '\t' || at_line_break()) advance();
    if (!at_end() && !is_ascii(peek())) {
      result_.stand_ins.emplace_back(i_, decode_utf8(text_, i_).length);
      exact = true;
    }
    return true;
  }

  std::string_view text_;
  std::size_t limit_;
  std::size_t i_ = 0;
  toml::source_index line_ = 1;
  toml::source_index column_ = 1;
  toml::source_position here_{1, 1};

  std::vector<Frame> stack_;
  std::size_t base_ = 0;  // depth of the table that the last header opened
  bool expect_key_ = true;
  bool key_started_ = false;
  std::size_t key_dots_ = 0;
  std::size_t value_depth_ = 0;  // depth of the value (or array item) that comes next
  bool item_expected_ = false;   // after an array's "[" or ",": blanks and comments up to an item
  TomlPrescan result_;
};

}  // namespace

TomlPrescan prescan_toml(std::string_view text, std::size_t limit) {
  return Prescan(text, limit).run();
}

std::string text_for_tomlpp(std::string_view text, const TomlPrescan& prescan) {
  std::string out(text);
  for (const auto& [offset, length] : prescan.long_floats) {
    const std::optional<std::string> form = shortest_form(text.substr(offset, length));
    if (!form || form->size() > length) continue;
    out.replace(offset, length, *form + std::string(length - form->size(), ' '));
  }
  for (const auto& [offset, length] : prescan.stand_ins)
    out.replace(offset, length, stand_in(length));
  return out;
}

}  // namespace common
