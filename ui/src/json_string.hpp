#pragma once
// JSON string literals written straight into a text, safe to embed in a script as they are.

#include <string>
#include <string_view>

namespace ui::detail {

// Appends `text` as a double-quoted JSON string. Every control character is escaped, and so
// are U+2028 and U+2029 (line ends inside a script's string). Bytes that are not UTF-8 (a
// stray or missing continuation byte, an overlong form, an encoded surrogate, anything above
// U+10FFFF) become U+FFFD, one for each maximal invalid part as a browser's decoder counts
// them, so the text is always valid UTF-8 without lone surrogates.
void append_json_string(std::string& out, std::string_view text);
// The same without the quotes: the inside of a string literal.
void append_json_chars(std::string& out, std::string_view text);

}  // namespace ui::detail
