#pragma once
// toml++ builds and walks its tree recursively and sets no limit on dotted keys and table
// headers, so a text of a few hundred kilobytes can nest deep enough to overflow the stack.
// This scan runs before the parse and bounds that depth from the text alone.

#include <toml++/toml.h>

#include <cstddef>
#include <optional>
#include <string_view>

namespace common {

// Far beyond any real document, far below what the stack can take.
inline constexpr std::size_t kMaxTomlNesting = 512;

// The position at which the tables, arrays and dotted keys of `text` first nest deeper than
// `limit`, or none. Exact on valid TOML up to arrays of tables along a header path, which it
// counts as two levels per key; never lower than the depth of what a TOML parser builds.
std::optional<toml::source_position> find_excess_nesting(std::string_view text,
                                                         std::size_t limit = kMaxTomlNesting);

}  // namespace common
