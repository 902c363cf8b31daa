/*
 * Builds an unlinked card at a position; width and height stay absent, so node_geometry sizes it
 * by its kind.
 */
#include "new_card.hpp"

#include "node_title.hpp"

namespace editor {

GraphNode new_card(std::uint64_t id, std::int64_t original_id, NodeContent body, double x,
                   double y) {
  GraphNode card;
  card.id = id;
  card.original_id = original_id;
  card.content = std::move(body);
  // Read from card.content, because body has already been moved into it.
  card.kind = kind_of(card.content);
  card.title = node_title(card.kind, original_id);
  card.x = x;
  card.y = y;
  return card;
}

}  // namespace editor
