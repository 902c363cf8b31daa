#pragma once
// The TOML reader as the model uses it: toml++ behind a non-throwing call, and the one report
// form in which every TOML error is shown.

#include <toml++/toml.h>

#include <string>
#include <string_view>

#include "result.hpp"

namespace common {

// "TOML parse error at line L, column C", the numbered source line with carets under the
// region, then the message; every line ends with "\n". Columns count characters.
std::string render_toml_report(std::string_view source, const toml::source_region& region,
                               std::string_view message);

// Parses a whole document; a syntax error comes back as its rendered report.
Result<toml::table> parse_toml_document(std::string_view text);

}  // namespace common
