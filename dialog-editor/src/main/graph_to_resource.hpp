#pragma once
// The editor graph back as a resource. Synthetic cards, cards without a resource id and links to
// them are dropped; validation afterwards reports what that leaves incomplete.

#include <cstdint>
#include <vector>

#include "card_index.hpp"
#include "dialog_resource.hpp"
#include "graph/card_list.hpp"

namespace editor {

// Nodes in the cards' list order, each with a meta; `entry_hint` is the entry when the Enter card
// names no saved card. The resource's id is -1.
common::DialogResource graph_to_resource(const CardList& cards, std::int64_t entry_hint);

// One choice per text of a Choose card; shorter slot and requirement lists leave the rest absent.
std::vector<common::DialogChoice> outputs_to_choices(const GraphNode& card, const CardIndex& cards);

}  // namespace editor
