/*
 * Scans the cards in list order for the first one with a resource id, counting 0 as one.
 */
#include "first_real_node.hpp"

namespace editor {

const GraphNode* first_real_node(const CardList& cards) {
  for (const GraphNode& card : cards) {
    if (card.original_id >= 0) return &card;
  }
  return nullptr;
}

}  // namespace editor
