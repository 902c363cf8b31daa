#pragma once
// UTF-8 as RFC 3629 has it: no overlong forms, no surrogates, nothing past U+10FFFF.

#include <cstddef>
#include <string_view>

namespace common {

struct Utf8Char {
  char32_t code = 0;
  std::size_t length = 0;  // 0 when the bytes at the offset are no UTF-8
};

Utf8Char decode_utf8(std::string_view text, std::size_t at);

// The length of the longest start of `text` that is UTF-8.
std::size_t valid_utf8_prefix(std::string_view text);

}  // namespace common
