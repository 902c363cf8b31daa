/*
 * Carries out the canvas's structural edits. These are raising a card to the top of the draw
 * order, adding a card at the canvas menu's point, copying a card to the clipboard, pasting it,
 * and deleting a card along with the links to it. Adding, pasting and deleting change the list
 * through the card list cell's update and then tell the parent. Raising and copying tell the
 * parent nothing.
 */
#include <fmt/format.h>

#include <iostream>

#include "canvas_actions.hpp"
#include "float_text.hpp"
#include "graph/new_card.hpp"
#include "graph/node_title.hpp"
#include "new_card_ids.hpp"

namespace editor {
namespace {

// Bodies with lines start with one empty line; a choose card starts with one empty choice that has
// no requirement.
NodeContent default_body(NodeKind kind) {
  switch (kind) {
    case NodeKind::Enter:
      return content::Enter{};
    case NodeKind::Exit:
      return content::Exit{};
    case NodeKind::Say:
      return content::Say{{std::string()}};
    case NodeKind::RandomSay:
      return content::RandomSay{{std::string()}};
    case NodeKind::Script:
      return content::Script{};
    case NodeKind::ScriptRes:
      return content::ScriptRes{};
    case NodeKind::Choose:
      return content::Choose{{std::string()}, {std::nullopt}};
  }
  // Reached only for a kind value the switch does not name.
  return content::Exit{};
}

// Appends `card` under the next graph id and reports the graph.
void append_card(CanvasContext& canvas, GraphNode card) {
  const CanvasCells& c = canvas.cells;
  const std::uint64_t id = c.next_id.peek();
  card.id = id;
  c.canvas_nodes.update([&](CardList& nodes) { nodes.push_back(std::move(card)); });
  c.next_id.set(id + 1);
  notify_graph_changed(canvas);
}

}  // namespace

// Moves the card to the end of the list, so it is drawn last and on top. The position is found
// before the update, and an unknown id leaves the list as it is. The card is taken out before its
// slot is erased.
void raise_node(CanvasContext& canvas, std::uint64_t id) {
  const std::size_t at = canvas.cells.canvas_nodes.position(id);
  canvas.cells.canvas_nodes.update([&](CardList& nodes) {
    if (at == GraphIdIndex::kMissing) return;
    CardList::Card card = nodes.share(at);
    nodes.erase(at);
    nodes.push_back(std::move(card));
  });
}

void add_node(CanvasContext& canvas, NodeKind kind) {
  const CanvasCells& c = canvas.cells;
  const double zoom = c.zoom.peek();
  // The canvas menu's point is in client pixels, so pan and zoom are undone to reach graph
  // coordinates. For example, menu x 500, pan 100 and zoom 2 give x = 200.
  const double x = (c.canvas_menu_x.peek() - c.pan_x.peek()) / zoom;
  const double y = (c.canvas_menu_y.peek() - c.pan_y.peek()) / zoom;
  const std::int64_t original_id = take_original_id(c, kind);
  GraphNode card = new_card(0, original_id, default_body(kind), x, y);
  // A choose body starts with one choice text, so it needs one matching output slot.
  if (kind == NodeKind::Choose) card.choice_outputs.emplace_back();  // its one choice, unlinked
  append_card(canvas, std::move(card));
}

void copy_node(CanvasContext& canvas, std::uint64_t id) {
  const GraphNode* card = canvas.cells.canvas_nodes.find(id);
  // The Enter card is never copied, and an unknown id does nothing.
  if (card == nullptr || card->kind == NodeKind::Enter) return;
  canvas.cells.clipboard.set(*card);
  std::cout << fmt::format("Copied node: {}\n", card->title);
}

void paste_node(CanvasContext& canvas, double x, double y) {
  // The card is copied out into a local value, so the clipboard keeps it for further pastes.
  std::optional<GraphNode> copied = canvas.cells.clipboard.peek();
  if (!copied || copied->kind == NodeKind::Enter) return;
  GraphNode card = std::move(*copied);
  // The pasted card gets a fresh original id, a title to match, and no outgoing links. Its choice
  // slots are kept but emptied, so a copied choose card with 3 linked choices pastes with 3
  // unlinked ones.
  card.original_id = take_original_id(canvas.cells, card.kind);
  card.title = node_title(card.kind, card.original_id);
  card.next_node.reset();
  std::fill(card.choice_outputs.begin(), card.choice_outputs.end(), std::nullopt);
  card.x = x;
  card.y = y;
  append_card(canvas, std::move(card));
  std::cout << fmt::format("Pasted node at ({}, {})\n", common::plain_float(x),
                           common::plain_float(y));
}

// Refuses an unknown id and the Enter card, printing why, and returns whether it removed anything.
// Every card with the id is erased. Then every next_node and choice slot still pointing at that id
// is cleared.
bool delete_node(CardList& nodes, std::uint64_t id) {
  const std::optional<std::size_t> found = position_of(nodes, id);
  if (!found) {
    std::cout << fmt::format("Cannot delete node {}: {}\n", id, "node not found");
    return false;
  }
  if (nodes[*found].kind == NodeKind::Enter) {
    std::cout << fmt::format("Cannot delete node {}: {}\n", id, "Enter node");
    return false;
  }
  const auto removed = positions_where(nodes, [&](const GraphNode& n) { return n.id == id; });
  // Erasing from the back keeps the remaining found positions valid.
  for (auto at = removed.rbegin(); at != removed.rend(); ++at) nodes.erase(*at);
  // Only the cards that linked to it are copied.
  const auto linking = positions_where(nodes, [&](const GraphNode& n) { return links_to(n, id); });
  for (const std::size_t at : linking) {
    nodes.update(at, [&](GraphNode& node) {
      if (node.next_node == id) node.next_node.reset();
      for (auto& slot : node.choice_outputs) {
        if (slot == id) slot.reset();
      }
    });
  }
  std::cout << fmt::format("Deleted node {}\n", id);
  return true;
}

// The card's kept handlers are dropped, and the parent told, only after a real removal.
void delete_node_and_notify(CanvasContext& canvas, std::uint64_t id) {
  bool removed = false;
  canvas.cells.canvas_nodes.update([&](CardList& nodes) { removed = delete_node(nodes, id); });
  if (!removed) return;
  canvas.cards.erase(id);
  notify_graph_changed(canvas);
}

}  // namespace editor
