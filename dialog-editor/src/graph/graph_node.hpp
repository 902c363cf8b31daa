#pragma once
// One card of the editor graph. Links inside the graph name cards by graph id, never by the
// resource's node id.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "node_content.hpp"
#include "node_kind.hpp"

namespace editor {

// Reserved `original_id` values of synthetic cards.
inline constexpr std::int64_t kEnterOriginalId = -1;
inline constexpr std::int64_t kDefaultExitOriginalId = -2;
inline constexpr std::int64_t kFirstEndLinkExitOriginalId = -10;
inline constexpr std::int64_t kFirstUserExitOriginalId = -100;

struct GraphNode {
  std::uint64_t id = 0;             // graph id, unique within one graph
  std::int64_t original_id = 0;     // node id in the resource; negative for synthetic cards
  NodeKind kind = NodeKind::Enter;  // always kind_of(content)
  std::string title;
  NodeContent content;
  std::optional<std::uint64_t> next_node;
  // Choose cards only: one slot per choice; a slot past the end counts as unconnected.
  std::vector<std::optional<std::uint64_t>> choice_outputs;
  double x = 0.0;
  double y = 0.0;
  std::optional<double> width;
  std::optional<double> height;
  bool operator==(const GraphNode&) const = default;
};

}  // namespace editor
