/*
 * Turns a resource node into an unlinked graph card. A visitor maps each body type to the matching
 * card content, and the card then gets one empty link slot per choice and any stored size.
 */
#include "resource_card.hpp"

#include <variant>

#include "graph/new_card.hpp"

namespace editor {

namespace {

// There is one overload per body alternative, and std::visit does not compile if an alternative
// lacks one.
struct BodyToContent {
  NodeContent operator()(const common::Say& say) const { return content::Say{say.say}; }
  NodeContent operator()(const common::SayRandom& say) const {
    return content::RandomSay{say.random_say};
  }
  NodeContent operator()(const common::Script& script) const {
    return content::Script{script.script};
  }
  NodeContent operator()(const common::ScriptResource& script) const {
    return content::ScriptRes{script.script_name};
  }
  // Texts and requirements go into two parallel lists, so index k in both belongs to choice k.
  NodeContent operator()(const common::Choose& choose) const {
    content::Choose body;
    body.texts.reserve(choose.choose.size());
    body.requires_.reserve(choose.choose.size());
    for (const auto& choice : choose.choose) {
      body.texts.push_back(choice.text);
      body.requires_.push_back(choice.requires_);
    }
    return body;
  }
};

}  // namespace

GraphNode resource_card(const common::DialogNode& node, std::uint64_t graph_id, double x,
                        double y) {
  GraphNode card = new_card(graph_id, node.id, std::visit(BodyToContent{}, node.data), x, y);
  // One empty slot per choice keeps choice_outputs the same length as the card's choice texts.
  if (const auto* choose = std::get_if<common::Choose>(&node.data)) {
    card.choice_outputs.assign(choose->choose.size(), std::nullopt);
  }
  // Without meta, width and height stay as new_card returned them.
  if (node.meta) {
    card.width = node.meta->width;
    card.height = node.meta->height;
  }
  return card;
}

}  // namespace editor
