#pragma once
// What toml++ cannot take although the text is valid TOML, found before the parse:
// - nesting: toml++ builds and walks its tree recursively and sets no limit on dotted keys and
//   table headers, so a text of a few hundred kilobytes can nest deep enough to overflow the
//   stack;
// - long floats: it refuses a float of more than 128 characters, and plain decimals (how the
//   writer puts very small and very large coordinates) can need more than 300.

#include <toml++/toml.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace common {

// Far beyond any real document, far below what the stack can take.
inline constexpr std::size_t kMaxTomlNesting = 512;

// toml++ takes at most this many characters of a float after its sign.
inline constexpr std::size_t kMaxTomlFloatLength = 128;

struct TomlPrescan {
  // Where the tables, arrays and dotted keys first nest deeper than the limit. Exact on valid
  // TOML up to arrays of tables along a header path, which count as two levels per key; never
  // lower than the depth of what a TOML parser builds.
  std::optional<toml::source_position> too_deep;
  // Byte offset and length of each float literal too long for toml++, in text order.
  std::vector<std::pair<std::size_t, std::size_t>> long_floats;
};

TomlPrescan prescan_toml(std::string_view text, std::size_t limit = kMaxTomlNesting);

// `text` with each long float put in exponent form of the same value, padded with blanks to
// its old length so that every other position stays where it was.
std::string shorten_long_floats(std::string_view text,
                                const std::vector<std::pair<std::size_t, std::size_t>>& spans);

}  // namespace common
