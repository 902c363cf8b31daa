#pragma once
// Column assignment of the automatic layout: breadth-first depth from the start node, with every
// unreached node in one column beyond everything reached.

#include <cstdint>
#include <vector>

#include "dialog_resource.hpp"
#include "node_index.hpp"

namespace editor {

struct DepthGroup {
  std::uint64_t depth = 0;
  std::vector<const common::DialogNode*> nodes;  // resource order
};

// Groups in ascending depth; only depths that hold a node. Empty when there are no nodes.
std::vector<DepthGroup> group_by_depth(const common::DialogResource& resource,
                                       const NodeIndex& index);

}  // namespace editor
