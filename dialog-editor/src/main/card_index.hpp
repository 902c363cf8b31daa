#pragma once
// Lookup of a card by graph id, built once per conversion. Answers with the first card in list
// order that carries the id, as a front-to-back scan would.

#include <cstdint>
#include <optional>
#include <unordered_map>

#include "graph/card_list.hpp"

namespace editor {

class CardIndex {
 public:
  explicit CardIndex(const CardList& cards);

  const GraphNode* find(std::uint64_t graph_id) const;

 private:
  std::unordered_map<std::uint64_t, const GraphNode*> first_;
};

// Cards that become resource nodes: content cards with a resource id.
bool is_saved_card(const GraphNode& card);

// A card link as a resource `next`: -1 into an Exit card, the target's id into a saved card,
// absent when unconnected or pointing at anything else.
std::optional<std::int64_t> saved_link(std::optional<std::uint64_t> target, const CardIndex& cards);

}  // namespace editor
