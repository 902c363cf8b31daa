#include "clear_port_connections.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <iostream>

namespace editor {
namespace {

bool clear_links_into(std::vector<GraphNode>& nodes, std::uint64_t target) {
  bool removed = false;
  for (GraphNode& card : nodes) {
    if (card.next_node == target) {
      card.next_node.reset();
      std::cout << fmt::format("Removed output connection from node {} to node {}\n", card.id,
                               target);
      removed = true;
    }
    for (std::size_t j = 0; j < card.choice_outputs.size(); ++j) {
      if (card.choice_outputs[j] != target) continue;
      card.choice_outputs[j].reset();
      std::cout << fmt::format("Removed choice output {} connection from node {} to node {}\n", j,
                               card.id, target);
      removed = true;
    }
  }
  return removed;
}

}  // namespace

bool clear_port_connections(std::vector<GraphNode>& nodes, std::uint64_t node, PortKind kind,
                            std::uint64_t port) {
  const auto card =
      std::find_if(nodes.begin(), nodes.end(), [&](const GraphNode& n) { return n.id == node; });
  if (card == nodes.end()) return false;
  switch (kind) {
    case PortKind::Input:
      return clear_links_into(nodes, node);
    case PortKind::Output:
      card->next_node.reset();
      std::cout << fmt::format("Removed output connection from node {}\n", node);
      return true;
    case PortKind::ChoiceOutput:
      if (port >= card->choice_outputs.size()) return false;
      card->choice_outputs[port].reset();
      std::cout << fmt::format("Removed choice output {} connection from node {}\n", port, node);
      return true;
  }
  return false;
}

}  // namespace editor
