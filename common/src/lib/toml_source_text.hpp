#pragma once
// The text of a document at a toml++ position (line and column in characters), for what the
// parsed value does not keep: toml++ reads "-nan" as a NaN without its sign.

#include <toml++/toml.h>

#include <cstddef>
#include <string_view>
#include <vector>

namespace common {

class SourceText {
 public:
  explicit SourceText(std::string_view text) : text_(text) {}

  // The rest of the line from `position` on; empty when the position lies outside the text.
  // The first call indexes the lines; later calls only walk the one line.
  std::string_view from(const toml::source_position& position);

 private:
  std::string_view text_;
  std::vector<std::size_t> line_starts_;
};

}  // namespace common
