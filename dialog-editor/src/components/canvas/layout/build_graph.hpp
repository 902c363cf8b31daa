#pragma once
// A resource laid out as the editor graph: an Enter card, one card per node, Exit cards for the
// end links, and the counters the canvas continues from.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dialog_resource.hpp"
#include "graph/graph_node.hpp"

namespace editor {

struct BuiltGraph {
  std::vector<GraphNode> nodes;        // build order; graph ids rise from 0 without gaps
  std::optional<std::string> warning;  // a missing entry node, for the warning banner
  std::uint64_t next_id = 0;           // graph id for the next new card
  std::int64_t next_node_id = 0;       // node id for the next new content card
};

// Never fails and never changes the resource. Writes its progress to standard output.
BuiltGraph build_graph(const common::DialogResource& resource);

}  // namespace editor
