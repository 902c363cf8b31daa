#pragma once

#include "graph/card_list.hpp"

namespace editor {

// The first card in list order that stands for a resource node (original id 0 or more), or null.
const GraphNode* first_real_node(const CardList& cards);

}  // namespace editor
