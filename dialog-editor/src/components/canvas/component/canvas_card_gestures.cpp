#include <algorithm>

#include "canvas_actions.hpp"
#include "graph/node_geometry.hpp"

namespace editor {
namespace {

std::optional<GraphNode> card_copy(const CanvasContext& canvas, std::uint64_t id) {
  const auto& nodes = canvas.cells.canvas_nodes.peek();
  const auto it =
      std::find_if(nodes.begin(), nodes.end(), [&](const GraphNode& n) { return n.id == id; });
  if (it == nodes.end()) return std::nullopt;
  return *it;
}

}  // namespace

void start_node_drag(CanvasContext& canvas, std::uint64_t id, double x, double y) {
  const CanvasCells& c = canvas.cells;
  c.selected_node.set(id);
  raise_node(canvas, id);
  c.dragging_node.set(id);
  c.drag_start_mouse_x.set(x);
  c.drag_start_mouse_y.set(y);
  // The card as last drawn: nothing has moved it since the render that showed it.
  const auto& nodes = c.canvas_nodes.peek();
  const auto it =
      std::find_if(nodes.begin(), nodes.end(), [&](const GraphNode& n) { return n.id == id; });
  if (it == nodes.end()) return;
  c.drag_start_x.set(it->x);
  c.drag_start_y.set(it->y);
}

void select_node(CanvasContext& canvas, std::uint64_t id) {
  canvas.cells.selected_node.set(id);
}

void start_node_resize(CanvasContext& canvas, std::uint64_t id, double x, double y) {
  const CanvasCells& c = canvas.cells;
  raise_node(canvas, id);
  c.resizing_node.set(id);
  c.resize_start_mouse_x.set(x);
  c.resize_start_mouse_y.set(y);
  const std::optional<GraphNode> card = card_copy(canvas, id);
  if (!card) return;
  c.resize_start_width.set(card->width.value_or(kDefaultNodeWidth));
  // A stored height counts as stored, below the drawn minimum of 60 too.
  c.resize_start_height.set(card->height ? *card->height : node_height(*card));
}

void open_node_menu(CanvasContext& canvas, std::uint64_t id, double x, double y) {
  const CanvasCells& c = canvas.cells;
  c.selected_node.set(id);
  c.node_menu_x.set(x);
  c.node_menu_y.set(y);
  c.node_menu_node.set(id);
  c.node_menu_open.set(true);
  c.canvas_menu_open.set(false);
}

}  // namespace editor
