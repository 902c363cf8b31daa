#include "graph_id_index.hpp"

#include <algorithm>

namespace editor {

GraphIdIndex::GraphIdIndex(const std::vector<GraphNode>& nodes) {
  std::uint64_t highest = 0;
  for (const GraphNode& node : nodes) highest = std::max(highest, node.id);
  // A flat table at most a few times the list's length; beyond that the ids are sparse.
  use_flat_ = !nodes.empty() && highest < 4 * static_cast<std::uint64_t>(nodes.size()) + 64;
  if (use_flat_) {
    flat_.assign(static_cast<std::size_t>(highest) + 1, kMissing);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      std::size_t& slot = flat_[static_cast<std::size_t>(nodes[i].id)];
      if (slot == kMissing) slot = i;
    }
    return;
  }
  sparse_.reserve(nodes.size());
  for (std::size_t i = 0; i < nodes.size(); ++i) sparse_.try_emplace(nodes[i].id, i);
}

std::size_t GraphIdIndex::find(std::uint64_t id) const {
  if (use_flat_) return id < flat_.size() ? flat_[static_cast<std::size_t>(id)] : kMissing;
  const auto it = sparse_.find(id);
  return it == sparse_.end() ? kMissing : it->second;
}

}  // namespace editor
