#pragma once

#include <vector>

#include "connection_line.hpp"
#include "graph/graph_node.hpp"

namespace editor {

// The lines to draw, card by card in list order: the next_node link, then each choice slot.
// A link to an id that no card carries draws nothing; the target is the first card in list
// order with that graph id.
std::vector<ConnectionLine> connection_lines(const std::vector<GraphNode>& nodes);

}  // namespace editor
