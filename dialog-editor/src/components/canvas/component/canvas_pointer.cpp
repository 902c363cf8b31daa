/*
 * Handles the mouse on the canvas surface. A press on the background closes every menu, clears the
 * selection and starts panning. Moves pan the view, step a dragged or resized card, or move the
 * link cursor, depending on which cells are set. Release ends all of these gestures. Card moves
 * and resizes are computed from the values stored when the gesture began, and each step notifies
 * graph listeners.
 */
#include <fmt/format.h>

#include <iostream>

#include "canvas_actions.hpp"
#include "float_text.hpp"

namespace editor {
namespace {

// The smallest size a resize can produce, in graph units.
constexpr double kMinResizeWidth = 150.0;
constexpr double kMinResizeHeight = 60.0;

// The larger of the two; a result that is not a number gives the bound.
double at_least(double value, double bound) {
  return value > bound ? value : bound;
}

void move_step(CanvasContext& canvas, std::uint64_t id, double x, double y) {
  const CanvasCells& c = canvas.cells;
  const double zoom = c.zoom.peek();
  // The screen offset from the press is divided by zoom to give graph units: a 60 px move at zoom
  // 2 is 30 units.
  const double dx = (x - c.drag_start_mouse_x.peek()) / zoom;
  const double dy = (y - c.drag_start_mouse_y.peek()) / zoom;
  // The position is measured from the gesture's start rather than the last event, so the result
  // does not depend on how many move events arrived.
  const double to_x = c.drag_start_x.peek() + dx;
  const double to_y = c.drag_start_y.peek() + dy;
  // update_cards marks only this id as changed, so a render compares just this card.
  c.canvas_nodes.update_cards(id, [&](GraphNode& node) {
    node.x = to_x;
    node.y = to_y;
  });
  notify_graph_changed(canvas);
}

void resize_step(CanvasContext& canvas, std::uint64_t id, double x, double y) {
  const CanvasCells& c = canvas.cells;
  const double zoom = c.zoom.peek();
  const double dx = (x - c.resize_start_mouse_x.peek()) / zoom;
  const double dy = (y - c.resize_start_mouse_y.peek()) / zoom;
  // For example, start width 200 moved by −120 px at zoom 1 gives 80, which is raised to 150.
  const double width = at_least(c.resize_start_width.peek() + dx, kMinResizeWidth);
  const double height = at_least(c.resize_start_height.peek() + dy, kMinResizeHeight);
  c.canvas_nodes.update_cards(id, [&](GraphNode& node) {
    node.width = width;
    node.height = height;
  });
  notify_graph_changed(canvas);
}

}  // namespace

void canvas_mouse_down(CanvasContext& canvas, ui::Event& event) {
  const CanvasCells& c = canvas.cells;
  c.canvas_menu_open.set(false);
  c.node_menu_open.set(false);
  c.port_menu_open.set(false);
  c.selected_node.set(std::nullopt);
  std::cout << fmt::format("canvas: mouse down at ({}, {})\n", common::plain_float(event.client_x),
                           common::plain_float(event.client_y));
  c.panning.set(true);
  c.last_mouse_x.set(event.client_x);
  c.last_mouse_y.set(event.client_y);
}

void canvas_mouse_move(CanvasContext& canvas, ui::Event& event) {
  const CanvasCells& c = canvas.cells;
  const double x = event.client_x;
  const double y = event.client_y;
  if (c.panning.peek()) {
    // Panning stays in screen pixels, so there is no zoom division. Storing the new last position
    // means each move adds only its own delta.
    c.pan_x.set((x - c.last_mouse_x.peek()) + c.pan_x.peek());
    c.pan_y.set((y - c.last_mouse_y.peek()) + c.pan_y.peek());
    c.last_mouse_x.set(x);
    c.last_mouse_y.set(y);
  }
  // Panning, moving, resizing and link dragging are checked separately, so one move acts on every
  // gesture whose cell is set.
  if (const auto id = c.dragging_node.peek()) move_step(canvas, *id, x, y);
  if (const auto id = c.resizing_node.peek()) resize_step(canvas, *id, x, y);
  if (c.link_drag.peek()) {
    c.link_cursor_x.set(x);
    c.link_cursor_y.set(y);
  }
}

void canvas_mouse_up(CanvasContext& canvas, ui::Event& event) {
  const CanvasCells& c = canvas.cells;
  // Mouse up ends panning, moving and resizing unconditionally. A link drag still pending here is
  // dropped without making a connection.
  c.panning.set(false);
  c.dragging_node.set(std::nullopt);
  c.resizing_node.set(std::nullopt);
  std::cout << fmt::format("canvas: mouse up at ({}, {})\n", common::plain_float(event.client_x),
                           common::plain_float(event.client_y));
  if (const auto drag = c.link_drag.peek()) {
    std::cout << fmt::format("canvas: drag stopped node {} port {} kind {}\n", drag->node,
                             drag->port, port_kind_name(drag->kind));
    c.link_drag.set(std::nullopt);
    c.link_cursor_x.set(0.0);
    c.link_cursor_y.set(0.0);
  }
}

void canvas_context_menu(CanvasContext& canvas, ui::Event& event) {
  // Stops the default context menu so the canvas menu opens at the click point instead.
  event.prevent_default();
  const CanvasCells& c = canvas.cells;
  c.canvas_menu_x.set(event.client_x);
  c.canvas_menu_y.set(event.client_y);
  c.canvas_menu_open.set(true);
}

void canvas_resize(CanvasContext& canvas, ui::Event& event) {
  // An event with no border box leaves the stored size alone. That size is used to center pastes
  // and as the zoom pivot.
  if (!event.border_box) return;
  canvas.cells.viewport_width.set(event.border_box->width);
  canvas.cells.viewport_height.set(event.border_box->height);
}

}  // namespace editor
