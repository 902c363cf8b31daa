#pragma once

#include <string>
#include <string_view>

namespace common {

// `text` as a TOML basic string in double quotes. Quote, backslash and every control character
// are escaped, so any UTF-8 text reads back unchanged; other characters stand as they are.
std::string toml_basic_string(std::string_view text);

}  // namespace common
