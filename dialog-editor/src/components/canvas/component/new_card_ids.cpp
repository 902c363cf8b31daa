/*
 * Hands out the original id of a new card: Exit cards count down from their counter, other cards
 * count up from theirs, clamped at zero.
 */
#include "new_card_ids.hpp"

#include <algorithm>
#include <limits>

namespace editor {

std::int64_t take_original_id(const CanvasCells& cells, NodeKind kind) {
  if (kind == NodeKind::Exit) {
    const std::int64_t id = cells.next_exit_id.peek();
    if (id > std::numeric_limits<std::int64_t>::min()) cells.next_exit_id.set(id - 1);
    return id;
  }
  const std::int64_t id = std::max<std::int64_t>(cells.next_node_id.peek(), 0);
  cells.next_node_id.set(id < std::numeric_limits<std::int64_t>::max() ? id + 1 : id);
  return id;
}

}  // namespace editor
