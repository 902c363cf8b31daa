/*
 * Picks a fallback entry id: the Enter card's target, else the first card with a resource id, else
 * 0.
 */
#include "entry_hint.hpp"

#include <algorithm>

namespace editor {

std::int64_t entry_hint(const CardList& cards) {
  auto enter = std::find_if(cards.begin(), cards.end(),
                            [](const GraphNode& card) { return card.kind == NodeKind::Enter; });
  // An Enter link to a graph id that no card carries falls through to the list scan.
  if (enter != cards.end() && enter->next_node) {
    const std::uint64_t target_id = *enter->next_node;
    auto target = std::find_if(cards.begin(), cards.end(),
                               [&](const GraphNode& card) { return card.id == target_id; });
    // Returns the target's original id even when it is negative, as it is for a synthetic Exit
    // card or a new card.
    if (target != cards.end()) return target->original_id;
  }
  auto first_real = std::find_if(cards.begin(), cards.end(),
                                 [](const GraphNode& card) { return card.original_id >= 0; });
  return first_real != cards.end() ? first_real->original_id : 0;
}

}  // namespace editor
