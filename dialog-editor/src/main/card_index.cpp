/*
 * Indexes cards by graph id and converts card links into resource next ids, keeping only links
 * that reach Exit cards or saved cards.
 */
#include "card_index.hpp"

#include "dialog_resource.hpp"

namespace editor {

CardIndex::CardIndex(const CardList& cards) {
  first_.reserve(cards.size());
  // try_emplace leaves an existing entry in place, so a later duplicate id never replaces the
  // first card.
  for (const auto& card : cards) first_.try_emplace(card.id, &card);
}

const GraphNode* CardIndex::find(std::uint64_t graph_id) const {
  auto it = first_.find(graph_id);
  return it == first_.end() ? nullptr : it->second;
}

bool is_saved_card(const GraphNode& card) {
  return is_content_kind(card.kind) && card.original_id >= 0;
}

std::optional<std::int64_t> saved_link(std::optional<std::uint64_t> target,
                                       const CardIndex& cards) {
  if (!target) return std::nullopt;
  const GraphNode* card = cards.find(*target);
  if (!card) return std::nullopt;
  // Checked before is_saved_card: Exit cards are never saved, yet links into them still end the
  // dialog.
  if (card->kind == NodeKind::Exit) return common::kEndSentinel;
  if (is_saved_card(*card)) return card->original_id;
  return std::nullopt;
}

}  // namespace editor
