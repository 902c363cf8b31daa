#pragma once

#include <vector>

#include "connection_line.hpp"
#include "graph/card_list.hpp"
#include "graph_id_index.hpp"

namespace editor {

// The lines to draw, card by card in list order: the next_node link, then each choice slot.
// A link to an id that no card carries draws nothing; the target is the first card in list
// order with that graph id.
std::vector<ConnectionLine> connection_lines(const CardList& nodes);

// The lines that start at `node`, one card's share of the above, appended to `lines`;
// `index` is the index of `nodes`.
void append_card_lines(const CardList& nodes, const GraphIdIndex& index, const GraphNode& node,
                       std::vector<ConnectionLine>& lines);

}  // namespace editor
