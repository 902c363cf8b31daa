#pragma once
// How a value found in a document is named when it is of the wrong kind.

#include <toml++/toml.h>

#include <string>
#include <string_view>

namespace common {

// A date, a time or a date-time: each counts as one kind, and stands in for a table.
bool is_toml_date_time(const toml::node& value);

// `string "a\"b"`, integer `5`, floating point `2.0`, boolean `true`, sequence, map.
std::string describe_toml_value(const toml::node& value);

// The text in double quotes, with quotes, backslashes and control characters escaped.
std::string quoted_text(std::string_view text);

}  // namespace common
