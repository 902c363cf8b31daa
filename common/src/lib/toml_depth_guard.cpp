#include "toml_depth_guard.hpp"

#include <vector>

namespace common {

namespace {

// A light lexer: it knows strings, comments, keys, headers and brackets, and nothing of values
// beyond where they open and close. Depth is counted as toml++ builds it: a key of n parts
// under a table at depth d puts its value at d + n; an array's items are one deeper.
class NestingScan {
 public:
  NestingScan(std::string_view text, std::size_t limit) : text_(text), limit_(limit) {}

  std::optional<toml::source_position> run() {
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") i_ = 3;
    while (!at_end()) {
      const char c = peek();
      if (c == '#') {
        skip_comment();
      } else if (c == '"' || c == '\'') {
        if (expect_key_) key_started_ = true;
        skip_string();
      } else if (c == '\n') {
        advance();
        if (stack_.empty()) start_statement();
      } else if (expect_key_ && c == '[' && stack_.empty() && !key_started_) {
        if (!scan_header()) return here_;
      } else if (expect_key_) {
        if (!key_char(c)) return here_;
      } else if (!value_char(c)) {
        return here_;
      }
    }
    return std::nullopt;
  }

 private:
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
  bool within(std::size_t depth) const { return depth <= limit_; }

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
    switch (c) {
      case '[':
        stack_.push_back({false, value_depth_});
        value_depth_ += 1;
        return within(value_depth_);
      case '{':
        stack_.push_back({true, value_depth_});
        start_statement();
        return true;
      case ']':
        if (!stack_.empty() && !stack_.back().table) close();
        return true;
      case '}':
        if (!stack_.empty() && stack_.back().table) close();
        return true;
      case ',':
        if (!stack_.empty() && stack_.back().table) start_statement();
        return true;
      default:
        return true;
    }
  }

  void close() {
    stack_.pop_back();
    if (!stack_.empty() && !stack_.back().table) value_depth_ = stack_.back().depth + 1;
  }

  // "[a.b]" or "[[a.b]]": any part of the path may run through an array of tables.
  bool scan_header() {
    mark();
    std::size_t dots = 0;
    while (!at_end() && peek() == '[') advance();
    while (!at_end() && peek() != ']' && peek() != '\n') {
      if (peek() == '"' || peek() == '\'') {
        skip_string();
      } else {
        if (peek() == '.') ++dots;
        advance();
      }
    }
    base_ = 2 * (dots + 1);
    expect_key_ = false;
    return within(base_);
  }

  void skip_comment() {
    while (!at_end() && peek() != '\n') advance();
  }

  void skip_string() {
    const char quote = peek();
    const bool basic = quote == '"';
    if (peek(1) == quote && peek(2) == quote) {
      for (int k = 0; k < 3; ++k) advance();
      while (!at_end()) {
        if (basic && peek() == '\\') {
          advance();
          if (!at_end()) advance();
        } else if (peek() == quote && peek(1) == quote && peek(2) == quote) {
          for (int k = 0; k < 3; ++k) advance();
          // Up to two more quotes belong to the content.
          for (int k = 0; k < 2 && peek() == quote; ++k) advance();
          return;
        } else {
          advance();
        }
      }
      return;
    }
    advance();
    while (!at_end() && peek() != '\n') {
      if (basic && peek() == '\\') {
        advance();
        if (!at_end() && peek() != '\n') advance();
      } else if (peek() == quote) {
        advance();
        return;
      } else {
        advance();
      }
    }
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
};

}  // namespace

std::optional<toml::source_position> find_excess_nesting(std::string_view text, std::size_t limit) {
  return NestingScan(text, limit).run();
}

}  // namespace common
