/*
 * Decodes one UTF-8 sequence at a time under RFC 3629 rules and measures how far a text stays
 * valid. valid_utf8_prefix steps through the text, calling decode_utf8 only for non-ASCII bytes,
 * and stops at the first invalid sequence.
 */
#include "utf8.hpp"

namespace common {

Utf8Char decode_utf8(std::string_view text, std::size_t at) {
  if (at >= text.size()) return {};
  const auto c = static_cast<unsigned char>(text[at]);
  if (c < 0x80) return {c, 1};
  std::size_t length;
  char32_t code;
  // The lead byte fixes the length and its payload bits; e.g. 0xC3 gives length 2 and a starting
  // code of 0x03.
  if ((c & 0xE0) == 0xC0) {
    length = 2;
    code = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    length = 3;
    code = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    length = 4;
    code = c & 0x07;
  } else {
    return {};
  }
  if (at + length > text.size()) return {};
  for (std::size_t k = 1; k < length; ++k) {
    const auto cc = static_cast<unsigned char>(text[at + k]);
    if ((cc & 0xC0) != 0x80) return {};
    code = (code << 6) | (cc & 0x3F);
  }
  // Refuses overlong forms, surrogates and values past U+10FFFF; e.g. C0 80 builds code 0 with
  // length 2 and is refused.
  if ((length == 2 && code < 0x80) || (length == 3 && code < 0x800) ||
      (length == 4 && code < 0x10000) || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
    return {};
  }
  return {code, length};
}

std::size_t valid_utf8_prefix(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    const Utf8Char next = decode_utf8(text, i);
    if (next.length == 0) break;
    i += next.length;
  }
  return i;
}

}  // namespace common
