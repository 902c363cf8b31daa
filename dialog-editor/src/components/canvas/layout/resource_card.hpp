#pragma once
// A resource node as an unlinked card: its kind, title and a copy of its body.

#include <cstdint>

#include "dialog_resource.hpp"
#include "graph/graph_node.hpp"

namespace editor {

// Links are left unconnected; Choose cards get one empty slot per choice.
GraphNode resource_card(const common::DialogNode& node, std::uint64_t graph_id, double x, double y);

}  // namespace editor
