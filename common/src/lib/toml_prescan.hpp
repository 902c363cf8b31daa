#pragma once
// What toml++ cannot take, found before the parse:
// - nesting: toml++ builds and walks its tree recursively and sets no limit on dotted keys and
//   table headers, so a text of a few hundred kilobytes can nest deep enough to overflow the
//   stack;
// - long floats: it tells a number's type from its first 127 characters, so that a float whose
//   point comes later is refused as too long, and it refuses a float of more than 128
//   characters; plain decimals (how the writer puts very small and very large coordinates) can
//   need more than 300;
// - non-ASCII characters where it tests for blanks: outside strings and comments, right after a
//   backslash in a multi-line basic string, and after the blanks that a line-ending backslash
//   trims. Its test has undefined behaviour for many such characters (U+00A1 to U+0499 among
//   them), and it trims Unicode blanks that TOML 1.0 keeps;
// - invalid text at the few places where it takes a character for granted instead of checking
//   it (a header's first key, an array's item, the hour after a date): it says what it would
//   have said had it checked.

#include <toml++/toml.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace common {

// Far beyond any real document, far below what the stack can take.
inline constexpr std::size_t kMaxTomlNesting = 512;

// Floats longer than this, sign and underscores included, are put in a form toml++ takes.
inline constexpr std::size_t kMaxTomlFloatLength = 126;

struct TomlRefusal {
  toml::source_position at;
  std::string message;
};

// A multi-line basic string that toml++ would read otherwise than TOML 1.0.
struct ExactString {
  toml::source_position at;  // of its opening quotes, as toml++ gives the value's position
  std::size_t offset;        // byte offset of the opening quotes
};

struct TomlPrescan {
  // Where the tables, arrays and dotted keys first nest deeper than the limit: one level per
  // key of a dotted key or a header, one per array. Arrays of tables along a header path add a
  // level per key in the tree that this does not count, so the tree is at most twice as deep.
  std::optional<toml::source_position> too_deep;
  // The first character that toml++ must not see, and why the text is refused there.
  std::optional<TomlRefusal> refused;
  // Byte offset and length of each float literal too long for toml++, in text order.
  std::vector<std::pair<std::size_t, std::size_t>> long_floats;
  // Byte offset and length of each non-ASCII character that follows the blanks trimmed by a
  // line-ending backslash; toml++ gets a harmless stand-in of the same length.
  std::vector<std::pair<std::size_t, std::size_t>> stand_ins;
  std::vector<ExactString> exact_strings;
};

TomlPrescan prescan_toml(std::string_view text, std::size_t limit = kMaxTomlNesting);

// The text that toml++ gets: each long float put in exponent form of the same value, padded
// with blanks to its old length, and the stand-ins in place, so that every position (line and
// column) stays where it was.
std::string text_for_tomlpp(std::string_view text, const TomlPrescan& prescan);

}  // namespace common
