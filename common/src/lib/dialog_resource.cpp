/*
 * Finds a node by a linear scan of the resource's node list, so a duplicated id always yields its
 * first node.
 */
#include "dialog_resource.hpp"

#include <algorithm>

namespace common {

const DialogNode* get_node(const DialogResource& resource, std::int64_t id) {
  auto it = std::find_if(resource.nodes.begin(), resource.nodes.end(),
                         [id](const DialogNode& node) { return node.id == id; });
  return it == resource.nodes.end() ? nullptr : &*it;
}

}  // namespace common
