#include "depth_layout.hpp"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "node_links.hpp"

namespace editor {

namespace {

using DepthMap = std::unordered_map<std::int64_t, std::uint64_t>;

// The entry node when it exists, else the node with the smallest id.
std::optional<std::int64_t> walk_start(const common::DialogResource& resource,
                                       const NodeIndex& index) {
  if (resource.nodes.empty()) return std::nullopt;
  if (index.find(resource.entry_node_id)) return resource.entry_node_id;
  const auto smallest = std::min_element(
      resource.nodes.begin(), resource.nodes.end(),
      [](const common::DialogNode& a, const common::DialogNode& b) { return a.id < b.id; });
  return smallest->id;
}

// Link targets get depths too, also the end sentinel and ids that no node carries, so that the
// unreached column lies beyond every end link.
DepthMap walk_depths(std::int64_t start, const NodeIndex& index, std::size_t node_count) {
  DepthMap depths;
  depths.reserve(node_count + 1);
  depths.emplace(start, 0);
  std::vector<std::int64_t> queue{start};
  queue.reserve(node_count + 1);
  for (std::size_t front = 0; front < queue.size(); ++front) {
    const std::int64_t id = queue[front];
    const common::DialogNode* node = index.find(id);
    if (!node) continue;
    const std::uint64_t next_depth = depths.at(id) + 1;
    common::for_each_link(node->data, [&](std::size_t, std::optional<std::int64_t> target) {
      if (target && depths.try_emplace(*target, next_depth).second) queue.push_back(*target);
    });
  }
  return depths;
}

}  // namespace

std::vector<DepthGroup> group_by_depth(const common::DialogResource& resource,
                                       const NodeIndex& index) {
  DepthMap depths;
  if (auto start = walk_start(resource, index))
    depths = walk_depths(*start, index, resource.nodes.size());

  std::uint64_t deepest = 0;
  for (const auto& [id, depth] : depths) deepest = std::max(deepest, depth);
  const std::uint64_t unreached = depths.empty() ? 1 : deepest + 1;
  for (const auto& node : resource.nodes) depths.try_emplace(node.id, unreached);

  // Depths are dense up to the unreached column, so buckets indexed by depth sort them for free.
  std::vector<std::vector<const common::DialogNode*>> buckets(unreached + 1);
  for (const auto& node : resource.nodes) buckets[depths.at(node.id)].push_back(&node);

  std::vector<DepthGroup> groups;
  for (std::uint64_t depth = 0; depth < buckets.size(); ++depth) {
    if (!buckets[depth].empty()) groups.push_back({depth, std::move(buckets[depth])});
  }
  return groups;
}

}  // namespace editor
