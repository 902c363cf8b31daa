/*
 * Creates the component's cell as a hook and answers lookups through an id index. The index is
 * built on the first lookup after a write and reused until mark_all resets it.
 */
#include "card_list_cell.hpp"

#include "hooks.hpp"

namespace editor {

CardListCell CardListCell::use() {
  ui::Signal<CardList> nodes = ui::use_signal(CardList{});
  // use_hook keeps one State across renders, so the pending changes and the index persist.
  const auto& state = ui::use_hook([] { return std::make_shared<State>(); });
  return CardListCell(std::move(nodes), state);
}

const GraphNode* CardListCell::find(std::uint64_t id) const {
  const std::size_t at = position(id);
  return at == GraphIdIndex::kMissing ? nullptr : &nodes_.peek()[at];
}

std::size_t CardListCell::position(std::uint64_t id) const {
  return index_of(nodes_.peek()).ids.find(id);
}

const CardListCell::Index& CardListCell::index_of(const CardList& nodes) const {
  std::optional<Index>& index = state_->index;
  if (!index) {
    GraphIdIndex ids(nodes);
    // unique holds when the index counts one entry per card. update_cards then jumps straight to
    // one position instead of scanning the list.
    const bool unique = ids.count() == nodes.size();
    index.emplace(Index{std::move(ids), unique});
  }
  return *index;
}

}  // namespace editor
