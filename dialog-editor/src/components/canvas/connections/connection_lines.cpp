#include "connection_lines.hpp"

#include "graph/node_geometry.hpp"
#include "graph_id_index.hpp"

namespace editor {

std::vector<ConnectionLine> connection_lines(const std::vector<GraphNode>& nodes) {
  const GraphIdIndex index(nodes);
  std::vector<ConnectionLine> lines;
  lines.reserve(nodes.size());
  auto add = [&](const GraphNode& from, Point start, std::uint64_t target, std::uint64_t choice) {
    const std::size_t at = index.find(target);
    if (at == GraphIdIndex::kMissing) return;
    const GraphNode& to = nodes[at];
    const Point end = input_port_anchor(to);
    lines.push_back({start.x, start.y, end.x, end.y, from.id, to.id, choice});
  };
  for (const GraphNode& node : nodes) {
    if (node.next_node) add(node, output_port_anchor(node), *node.next_node, 0);
    for (std::size_t j = 0; j < node.choice_outputs.size(); ++j) {
      if (node.choice_outputs[j])
        add(node, choice_port_anchor(node, j), *node.choice_outputs[j], j);
    }
  }
  return lines;
}

}  // namespace editor
