/*
 * Builds the callbacks that the canvas, node and port menus call. Each lambda captures a pointer
 * to the context, so the context must outlive the returned handles. Canvas paste places the card
 * at the graph point under the click. Node paste places it 50 graph units further right and down.
 */
#include "canvas_actions.hpp"

namespace editor {

MenuHandles make_menu_handles(CanvasContext& canvas) {
  CanvasContext* c = &canvas;
  MenuHandles menus;
  menus.canvas_paste = [c](double x, double y) {
    const CanvasCells& cells = c->cells;
    const double zoom = cells.zoom.peek();
    // Converts screen to graph units: a click at x 300 with pan_x 100 and zoom 0.5 gives (300 −
    // 100) / 0.5 = 400.
    paste_node(*c, (x - cells.pan_x.peek()) / zoom, (y - cells.pan_y.peek()) / zoom);
  };
  menus.canvas_create = [c](NodeKind kind) { add_node(*c, kind); };
  menus.canvas_close = [c] { c->cells.canvas_menu_open.set(false); };
  menus.node_paste = [c](double x, double y) {
    const CanvasCells& cells = c->cells;
    const double zoom = cells.zoom.peek();
    paste_node(*c, (x - cells.pan_x.peek()) / zoom + 50, (y - cells.pan_y.peek()) / zoom + 50);
  };
  menus.node_copy = [c] {
    // When no node menu target is recorded, copy and delete do nothing.
    if (const auto id = c->cells.node_menu_node.peek()) copy_node(*c, *id);
  };
  menus.node_delete = [c] {
    if (const auto id = c->cells.node_menu_node.peek()) delete_node_and_notify(*c, *id);
  };
  menus.node_close = [c] { c->cells.node_menu_open.set(false); };
  menus.port_clear = [c] { clear_port(*c); };
  menus.port_close = [c] { c->cells.port_menu_open.set(false); };
  return menus;
}

}  // namespace editor
