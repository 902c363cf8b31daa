#pragma once

#include <cstdint>

#include "graph/node_kind.hpp"

namespace editor {

// The connection being drawn: where the drag started.
struct LinkDrag {
  std::uint64_t node = 0;
  std::uint64_t port = 0;  // 0, or the choice index
  PortKind kind = PortKind::Output;
  bool operator==(const LinkDrag&) const = default;
};

}  // namespace editor
