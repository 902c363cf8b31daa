#pragma once

#include <cstdint>

namespace editor {

// One drawn link, in graph coordinates: from the source port's anchor to the target's input.
struct ConnectionLine {
  double x1 = 0.0;
  double y1 = 0.0;
  double x2 = 0.0;
  double y2 = 0.0;
  std::uint64_t from = 0;
  std::uint64_t to = 0;
  std::uint64_t choice = 0;  // 0 for a next_node link
  bool operator==(const ConnectionLine&) const = default;
};

}  // namespace editor
