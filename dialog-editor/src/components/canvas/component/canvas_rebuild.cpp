/*
 * Rebuilds the working graph from the dialog resource whenever the signature changes. The
 * signature is built from the resource id, entry node id, node count and version, so an edit that
 * keeps all four does not rebuild. A rebuild replaces the cards, both id counters and the warning.
 * It also ends menus and gestures, empties canvas.cards and notifies listeners.
 */
#include "canvas_rebuild.hpp"

#include <fmt/format.h>

#include <iostream>

#include "canvas_actions.hpp"
#include "components/canvas/layout/build_graph.hpp"

namespace editor {
namespace {

// Graph ids start again from 0, so nothing may keep naming a card of the old graph: the menus
// close and every gesture ends.
void end_menus_and_gestures(const CanvasCells& c) {
  c.canvas_menu_open.set(false);
  c.node_menu_open.set(false);
  c.port_menu_open.set(false);
  c.panning.set(false);
  c.dragging_node.set(std::nullopt);
  c.resizing_node.set(std::nullopt);
  c.link_drag.set(std::nullopt);
  c.link_cursor_x.set(0.0);
  c.link_cursor_y.set(0.0);
}

}  // namespace

std::string rebuild_signature(const common::DialogResource& resource, std::uint64_t version) {
  return fmt::format("{}:{}:{}:v{}", resource.id, resource.entry_node_id, resource.nodes.size(),
                     version);
}

void apply_rebuild_rule(CanvasContext& canvas, const CanvasProps& props) {
  if (!props.resource) return;
  const CanvasCells& c = canvas.cells;
  std::string signature = rebuild_signature(*props.resource, props.version);
  // An unchanged signature returns before anything is written, so renders with the same props cost
  // only the string comparison.
  if (c.last_signature.peek() == signature) return;
  std::cout << fmt::format("Canvas: rebuilding nodes from DialogResource (signature {})\n",
                           signature);
  c.last_signature.set(std::move(signature));
  BuiltGraph built = build_graph(*props.resource);
  c.canvas_nodes.set(std::move(built.nodes));
  c.next_id.set(built.next_id);
  c.next_node_id.set(built.next_node_id);
  c.build_warning.set(std::move(built.warning));
  // Runs after the new cards are set, because the open menus and gestures may still hold ids from
  // the old graph.
  end_menus_and_gestures(c);
  // Per-card entries in canvas.cards are dropped, since the same ids now name new cards.
  canvas.cards.clear();
  notify_graph_changed(canvas);
}

}  // namespace editor
