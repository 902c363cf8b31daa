/*
 * Removes links from the card list and logs each removal to standard output; every write goes
 * through nodes.update on the card's position.
 */
#include "clear_port_connections.hpp"

#include <fmt/format.h>

#include <iostream>

namespace editor {
namespace {

bool clear_links_into(CardList& nodes, std::uint64_t target) {
  // Positions are gathered before any update, so the loop writes only cards that held a link into
  // the target.
  const auto linking =
      positions_where(nodes, [&](const GraphNode& card) { return links_to(card, target); });
  for (const std::size_t at : linking) {
    nodes.update(at, [&](GraphNode& card) {
      if (card.next_node == target) {
        card.next_node.reset();
        std::cout << fmt::format("Removed output connection from node {} to node {}\n", card.id,
                                 target);
      }
      for (std::size_t j = 0; j < card.choice_outputs.size(); ++j) {
        if (card.choice_outputs[j] != target) continue;
        // The slot is emptied, not erased, so later choice indices keep their meaning.
        card.choice_outputs[j].reset();
        std::cout << fmt::format("Removed choice output {} connection from node {} to node {}\n", j,
                                 card.id, target);
      }
    });
  }
  // True only when some card linked here, so an input with no links reports nothing.
  return !linking.empty();
}

}  // namespace

bool clear_port_connections(CardList& nodes, std::uint64_t node, PortKind kind,
                            std::uint64_t port) {
  const std::optional<std::size_t> found = position_of(nodes, node);
  if (!found) return false;
  const std::size_t at = *found;
  switch (kind) {
    case PortKind::Input:
      return clear_links_into(nodes, node);
    case PortKind::Output:
      nodes.update(at, [](GraphNode& n) { n.next_node.reset(); });
      std::cout << fmt::format("Removed output connection from node {}\n", node);
      // Reported even when the port was already empty.
      return true;
    case PortKind::ChoiceOutput:
      // A port past the card's choice slots is left alone and not reported.
      if (port >= nodes[at].choice_outputs.size()) return false;
      nodes.update(at, [&](GraphNode& n) { n.choice_outputs[port].reset(); });
      std::cout << fmt::format("Removed choice output {} connection from node {}\n", port, node);
      return true;
  }
  return false;
}

}  // namespace editor
