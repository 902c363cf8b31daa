#pragma once
// A multi-line basic string read by TOML 1.0's rule: a line-ending backslash trims only spaces,
// tabs and line breaks. toml++ also trims Unicode blanks (U+00A0, U+3000, ...), and must not see
// some characters there at all, so such strings are read again from the text.

#include <cstddef>
#include <string>
#include <string_view>

namespace common {

// The value of the string whose opening `"""` stands at byte `offset` of `text`. The string is
// one that the parser has taken; a line break inside it reads as "\n".
std::string read_multiline_basic_string(std::string_view text, std::size_t offset);

}  // namespace common
