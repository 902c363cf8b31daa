/*
 * Maps graph ids to list positions, choosing a flat table or a hash map from the highest id.
 */
#include "graph_id_index.hpp"

#include <algorithm>

namespace editor {

GraphIdIndex::GraphIdIndex(const CardList& nodes) {
  std::uint64_t highest = 0;
  for (const GraphNode& node : nodes) highest = std::max(highest, node.id);
  // A flat table at most a few times the list's length; beyond that the ids are sparse.
  use_flat_ = !nodes.empty() && highest < 4 * static_cast<std::uint64_t>(nodes.size()) + 64;
  std::size_t i = 0;
  if (use_flat_) {
    flat_.assign(static_cast<std::size_t>(highest) + 1, kMissing);
    for (const GraphNode& node : nodes) {
      std::size_t& slot = flat_[static_cast<std::size_t>(node.id)];
      if (slot == kMissing) {
        slot = i;
        ++count_;
      }
      ++i;
    }
    return;
  }
  sparse_.reserve(nodes.size());
  for (const GraphNode& node : nodes) sparse_.try_emplace(node.id, i++);
  count_ = sparse_.size();
}

std::size_t GraphIdIndex::find(std::uint64_t id) const {
  if (use_flat_) return id < flat_.size() ? flat_[static_cast<std::size_t>(id)] : kMissing;
  const auto it = sparse_.find(id);
  return it == sparse_.end() ? kMissing : it->second;
}

}  // namespace editor
