/*
 * Converts the editor's card list back into a dialog resource. A CardIndex built once resolves
 * every link. node_body turns each saved card's content into the matching resource body, with
 * choices going through outputs_to_choices. entry_of reads the Enter card's link to pick the
 * entry, falling back on the caller's hint.
 */
#include "graph_to_resource.hpp"

#include <variant>

namespace editor {

namespace {

common::DialogNodeData node_body(const GraphNode& card, const CardIndex& cards) {
  // Computed for every kind; Choose ignores it and links each of its choices instead.
  const auto next = saved_link(card.next_node, cards);
  struct ToBody {
    const GraphNode& card;
    const CardIndex& cards;
    std::optional<std::int64_t> next;
    common::DialogNodeData operator()(const content::Say& say) const {
      return common::Say{say.lines, next};
    }
    common::DialogNodeData operator()(const content::RandomSay& say) const {
      return common::SayRandom{say.lines, next};
    }
    common::DialogNodeData operator()(const content::Script& script) const {
      return common::Script{script.text, next};
    }
    common::DialogNodeData operator()(const content::ScriptRes& script) const {
      return common::ScriptResource{script.name, next};
    }
    common::DialogNodeData operator()(const content::Choose&) const {
      return common::Choose{outputs_to_choices(card, cards)};
    }
    // Never saved; is_saved_card keeps synthetic cards out.
    common::DialogNodeData operator()(const content::Enter&) const { return common::Say{}; }
    common::DialogNodeData operator()(const content::Exit&) const { return common::Say{}; }
  };
  // The visitor has one overload per NodeContent alternative, so adding a kind fails to compile
  // until it is handled here.
  return std::visit(ToBody{card, cards, next}, card.content);
}

std::int64_t entry_of(const CardList& cards, const CardIndex& index, std::int64_t hint) {
  for (const GraphNode& card : cards) {
    // Only the first Enter card in list order counts; any later ones are ignored.
    if (card.kind != NodeKind::Enter) continue;
    if (!card.next_node) return hint;
    const GraphNode* target = index.find(*card.next_node);
    // An Enter link to an Exit card or an unsaved card yields the hint, unlike saved_link, which
    // maps Exit to the end sentinel.
    return target && is_saved_card(*target) ? target->original_id : hint;
  }
  return hint;
}

}  // namespace

std::vector<common::DialogChoice> outputs_to_choices(const GraphNode& card,
                                                     const CardIndex& cards) {
  std::vector<common::DialogChoice> choices;
  const auto* choose = std::get_if<content::Choose>(&card.content);
  if (!choose) return choices;
  choices.reserve(choose->texts.size());
  for (std::size_t j = 0; j < choose->texts.size(); ++j) {
    common::DialogChoice choice;
    choice.text = choose->texts[j];
    // Example: three texts with only two slots leave the third choice's next absent.
    if (j < card.choice_outputs.size()) choice.next = saved_link(card.choice_outputs[j], cards);
    if (j < choose->requires_.size()) choice.requires_ = choose->requires_[j];
    choices.push_back(std::move(choice));
  }
  return choices;
}

common::DialogResource graph_to_resource(const CardList& cards, std::int64_t entry_hint) {
  const CardIndex index(cards);
  common::DialogResource resource;
  resource.id = common::kNoResourceId;
  resource.nodes.reserve(cards.size());
  for (const GraphNode& card : cards) {
    if (!is_saved_card(card)) continue;
    common::DialogNode node;
    node.id = card.original_id;
    // Width and height pass through as optionals, so cards sized by their kind store none.
    node.meta = common::NodeMeta{card.x, card.y, card.width, card.height};
    node.data = node_body(card, index);
    resource.nodes.push_back(std::move(node));
  }
  resource.entry_node_id = entry_of(cards, index, entry_hint);
  return resource;
}

}  // namespace editor
