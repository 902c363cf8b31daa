/*
 * Builds the drawn lines from each card's outgoing links, resolving targets through a GraphIdIndex
 * built once per full pass.
 */
#include "connection_lines.hpp"

#include "graph/node_geometry.hpp"

namespace editor {

void append_card_lines(const CardList& nodes, const GraphIdIndex& index, const GraphNode& node,
                       std::vector<ConnectionLine>& lines) {
  auto add = [&](Point start, std::uint64_t target, std::uint64_t choice) {
    const std::size_t at = index.find(target);
    if (at == GraphIdIndex::kMissing) return;
    const GraphNode& to = nodes[at];
    const Point end = input_port_anchor(to);
    lines.push_back({start.x, start.y, end.x, end.y, node.id, to.id, choice});
  };
  // The next_node line comes before the choice lines, so a card's lines keep one order from pass
  // to pass.
  if (node.next_node) add(output_port_anchor(node), *node.next_node, 0);
  for (std::size_t j = 0; j < node.choice_outputs.size(); ++j) {
    if (node.choice_outputs[j]) add(choice_port_anchor(node, j), *node.choice_outputs[j], j);
  }
}

std::vector<ConnectionLine> connection_lines(const CardList& nodes) {
  const GraphIdIndex index(nodes);
  std::vector<ConnectionLine> lines;
  // Reserves one line per card as a first guess; more links just grow the vector.
  lines.reserve(nodes.size());
  for (const GraphNode& node : nodes) append_card_lines(nodes, index, node, lines);
  return lines;
}

}  // namespace editor
