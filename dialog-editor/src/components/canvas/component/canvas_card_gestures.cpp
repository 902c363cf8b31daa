#include "canvas_actions.hpp"
#include "graph/node_geometry.hpp"

namespace editor {

void start_node_drag(CanvasContext& canvas, std::uint64_t id, double x, double y) {
  const CanvasCells& c = canvas.cells;
  c.selected_node.set(id);
  raise_node(canvas, id);
  c.dragging_node.set(id);
  c.drag_start_mouse_x.set(x);
  c.drag_start_mouse_y.set(y);
  // The card as last drawn: nothing has moved it since the render that showed it.
  const GraphNode* card = c.canvas_nodes.find(id);
  if (card == nullptr) return;
  c.drag_start_x.set(card->x);
  c.drag_start_y.set(card->y);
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
  const GraphNode* card = c.canvas_nodes.find(id);
  if (card == nullptr) return;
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
