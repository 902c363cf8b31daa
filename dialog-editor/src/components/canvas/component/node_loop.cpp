#include "node_loop.hpp"

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>

#include "card_handles.hpp"
#include "component.hpp"
#include "components/node/node.hpp"
#include "hooks.hpp"
#include "keyed_list.hpp"

namespace editor {
namespace {

struct CardSlotProps {
  std::uint64_t id = 0;  // the key, kept here so that matching reads no snapshot
  CardList::Card node;
  bool selected = false;
  std::shared_ptr<const NodeHandlers> handles;
  // The graph's cards are immutable and replaced only when they change, so identity tells
  // equality.
  bool operator==(const CardSlotProps&) const = default;
};

ui::Element CardSlot(const CardSlotProps& props) {
  const GraphNode& node = *props.node;
  NodeProps card{
      .x = node.x,
      .y = node.y,
      .selected = props.selected,
      .width = node.width,
      .height = node.height,
      .title = node.title,
      .id = node.id,
      .kind = node.kind,
      .content = node.content,
      .handlers = *props.handles,
  };
  return ui::html::div().cls(node.original_id < 0
                                 ? "canvas-node-wrapper node-synthetic"
                                 : "canvas-node-wrapper")(ui::component(&Node, std::move(card)));
}

CardSlotProps card_item(CanvasContext& canvas, const CardList::Card& node, bool selected) {
  CardEntry& entry = canvas.cards[node->id];
  if (!entry.handles) {
    entry.handles = std::make_shared<const NodeHandlers>(make_card_handles(canvas, node->id));
  }
  return CardSlotProps{node->id, node, selected, entry.handles};
}

// Last render's items, so that a render after a write to a few cards touches only those.
struct DrawnCards {
  std::vector<CardSlotProps> items;
  std::unordered_map<std::uint64_t, std::size_t> at;  // graph id -> position; ids are unique
  std::optional<std::uint64_t> selected;
  bool reusable = false;  // false until a full pass, and while two cards share a graph id
};

void draw_all(CanvasContext& canvas, const CardList& nodes, std::optional<std::uint64_t> selected,
              DrawnCards& drawn) {
  drawn.items.clear();
  drawn.items.reserve(nodes.size());
  drawn.at.clear();
  std::size_t i = 0;
  for (auto it = nodes.begin(); it != nodes.end(); ++it, ++i) {
    drawn.items.push_back(card_item(canvas, it.share(), selected == it->id));
    drawn.at.emplace(it->id, i);
  }
  drawn.reusable = drawn.at.size() == nodes.size();
}

// Redraws the card at the position of `id`, if it is still there, and names its place.
bool redraw(CanvasContext& canvas, const CardList& nodes, std::optional<std::uint64_t> selected,
            DrawnCards& drawn, std::uint64_t id, std::vector<std::size_t>& places) {
  const auto it = drawn.at.find(id);
  if (it == drawn.at.end()) return true;
  const std::size_t i = it->second;
  if (i >= nodes.size() || nodes[i].id != id) return false;
  drawn.items[i] = card_item(canvas, nodes.share(i), selected == id);
  places.push_back(i);
  return true;
}

// Redraws the cards that `changes` names and those whose selection changed, with their places;
// false when every card has to be drawn again.
bool draw_changes(CanvasContext& canvas, const CardList& nodes,
                  std::optional<std::uint64_t> selected, const CardChanges& changes,
                  DrawnCards& drawn, std::vector<std::size_t>& places) {
  if (changes.all || !drawn.reusable || drawn.items.size() != nodes.size()) return false;
  for (const std::uint64_t id : changes.ids) {
    if (!redraw(canvas, nodes, selected, drawn, id, places)) return false;
  }
  if (drawn.selected != selected) {
    for (const auto& id : {drawn.selected, selected}) {
      if (id && !redraw(canvas, nodes, selected, drawn, *id, places)) return false;
    }
  }
  return true;
}

}  // namespace

ui::Element node_loop(CanvasContext& canvas, const CardList& nodes,
                      std::optional<std::uint64_t> selected, const CardChanges& changes) {
  // An unchanged card costs nothing: the list looks only at the places redrawn, and a full pass
  // costs one comparison per card.
  const auto list = ui::use_keyed_list<CardSlotProps, std::uint64_t>();
  DrawnCards& drawn = ui::use_hook([] { return DrawnCards{}; });
  const auto key = [](const CardSlotProps& item) { return item.id; };
  std::vector<std::size_t> places;
  const bool partial = draw_changes(canvas, nodes, selected, changes, drawn, places);
  drawn.selected = selected;
  if (partial) return list.build_changed(drawn.items, places, key, &CardSlot);
  draw_all(canvas, nodes, selected, drawn);
  return list.build(drawn.items, key, &CardSlot);
}

}  // namespace editor
