/*
 * Builds a map from each id to the first node in list order that carries it, then answers lookups
 * from it.
 */
#include "node_index.hpp"

namespace editor {

NodeIndex::NodeIndex(const common::DialogResource& resource) {
  first_.reserve(resource.nodes.size());
  // On a duplicate id, try_emplace keeps the earlier entry, so the first node wins; the map holds
  // pointers into resource.nodes, so the index must not outlive that list.
  for (const auto& node : resource.nodes) first_.try_emplace(node.id, &node);
}

const common::DialogNode* NodeIndex::find(std::int64_t id) const {
  auto it = first_.find(id);
  return it == first_.end() ? nullptr : it->second;
}

}  // namespace editor
