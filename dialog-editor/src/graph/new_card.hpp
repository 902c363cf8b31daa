#pragma once

#include <cstdint>

#include "graph_node.hpp"

namespace editor {

// An unlinked card of the size of its kind, with its kind and title made from `body` and
// `original_id`.
GraphNode new_card(std::uint64_t id, std::int64_t original_id, NodeContent body, double x,
                   double y);

}  // namespace editor
