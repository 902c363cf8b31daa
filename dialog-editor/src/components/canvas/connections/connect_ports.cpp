/*
 * Sets one outgoing link of a card, refusing self-links, unknown sources and input ports, and logs
 * the outcome to standard output.
 */
#include "connect_ports.hpp"

#include <fmt/format.h>

#include <iostream>

namespace editor {

bool connect_ports(CardList& nodes, std::uint64_t source, std::uint64_t port, PortKind kind,
                   std::uint64_t target) {
  if (source == target) {
    std::cout << fmt::format("Ignored connection attempt from node {} back into itself\n", source);
    return false;
  }
  const std::optional<std::size_t> found = position_of(nodes, source);
  if (!found) {
    std::cout << fmt::format("Failed to locate source node {} while completing connection\n",
                             source);
    return false;
  }
  const std::size_t at = *found;
  switch (kind) {
    case PortKind::Input:
      std::cout << "Connecting from an input port is not supported\n";
      return false;
    case PortKind::Output:
      // The target id is stored as given; a target no card carries draws no line.
      nodes.update(at, [&](GraphNode& node) { node.next_node = target; });
      std::cout << fmt::format("Set node {} next_node -> {}\n", source, target);
      return true;
    case PortKind::ChoiceOutput:
      nodes.update(at, [&](GraphNode& node) {
        // Grows the slots so the port exists: port 3 on a card with one slot resizes to four, and
        // the new slots in between are left unlinked.
        if (node.choice_outputs.size() <= port) node.choice_outputs.resize(port + 1);
        node.choice_outputs[port] = target;
      });
      std::cout << fmt::format("Set node {} choice {} -> {}\n", source, port, target);
      return true;
  }
  return false;
}

}  // namespace editor
