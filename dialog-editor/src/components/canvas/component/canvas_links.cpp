/*
 * Handles link gestures and port menus for cards. A press on any port stores a LinkDrag with the
 * cursor position. Releasing on an input port connects the dragged port to that card through
 * connect_ports and then clears the drag. Opening a port menu records the node, kind, port and
 * position in cells and closes the other two menus, and clear_port later reads those cells back.
 * Graph listeners are told only when the connection helper reports a change.
 */
#include <fmt/format.h>

#include <iostream>

#include "canvas_actions.hpp"
#include "components/canvas/connections/clear_port_connections.hpp"
#include "components/canvas/connections/connect_ports.hpp"
#include "float_text.hpp"

namespace editor {

using common::plain_float;

void start_link_drag(CanvasContext& canvas, std::uint64_t id, std::size_t port, PortKind kind,
                     double x, double y) {
  switch (kind) {
    case PortKind::Input:
      std::cout << fmt::format("canvas: input drag start node {} port {}\n", id, port);
      break;
    case PortKind::Output:
      std::cout << fmt::format("canvas: output drag start node {} at ({}, {})\n", id,
                               plain_float(x), plain_float(y));
      break;
    case PortKind::ChoiceOutput:
      std::cout << fmt::format("canvas: choice output drag start node {} choice {} at ({}, {})\n",
                               id, port, plain_float(x), plain_float(y));
      break;
  }
  const CanvasCells& c = canvas.cells;
  // The cursor starts at the press point, and canvas_mouse_move keeps moving it while link_drag is
  // set, so the pending link follows the mouse.
  c.link_drag.set(LinkDrag{id, port, kind});
  c.link_cursor_x.set(x);
  c.link_cursor_y.set(y);
}

void input_mouse_up(CanvasContext& canvas, std::uint64_t id, std::size_t port) {
  const CanvasCells& c = canvas.cells;
  std::cout << fmt::format("canvas: input mouse up node {} port {}\n", id, port);
  // Only a pending drag can connect. The target is card id, and the port index given here is only
  // logged; it is not passed to connect_ports.
  if (const auto drag = c.link_drag.peek()) {
    bool changed = false;
    c.canvas_nodes.update([&](CardList& nodes) {
      // update marks every card as changed, because connect_ports may alter any card in the list.
      changed = connect_ports(nodes, drag->node, drag->port, drag->kind, id);
    });
    if (changed) notify_graph_changed(canvas);
  } else {
    std::cout << fmt::format("canvas: input mouse up on node {} but no active link drag\n", id);
  }
  // The drag is cleared whether or not a connection was made, and the cursor goes back to 0, 0.
  c.link_drag.set(std::nullopt);
  c.link_cursor_x.set(0.0);
  c.link_cursor_y.set(0.0);
}

void open_port_menu(CanvasContext& canvas, std::uint64_t id, std::size_t port, PortKind kind,
                    double x, double y) {
  const char* format = kind == PortKind::Input
                           ? "canvas: input port {} context menu on node {} at ({}, {})\n"
                       : kind == PortKind::Output
                           ? "canvas: output port {} context menu on node {} at ({}, {})\n"
                           : "canvas: choice output port {} context menu on node {} at ({}, {})\n";
  // fmt::runtime is needed because the format string is chosen at run time and cannot be checked
  // when compiling.
  std::cout << fmt::format(fmt::runtime(format), port, id, plain_float(x), plain_float(y));
  const CanvasCells& c = canvas.cells;
  c.port_menu_node.set(id);
  c.port_menu_kind.set(kind);
  c.port_menu_port.set(port);
  c.port_menu_x.set(x);
  c.port_menu_y.set(y);
  c.port_menu_open.set(true);
  // Opening a port menu closes the canvas and node menus, so only one menu is open at a time.
  c.canvas_menu_open.set(false);
  c.node_menu_open.set(false);
}

void clear_port(CanvasContext& canvas) {
  const CanvasCells& c = canvas.cells;
  const auto node = c.port_menu_node.peek();
  const auto kind = c.port_menu_kind.peek();
  // Nothing is cleared until a port menu has recorded both a node and a kind.
  if (!node || !kind) return;
  const std::uint64_t port = c.port_menu_port.peek();
  const std::string label = *kind == PortKind::Input    ? std::string("input")
                            : *kind == PortKind::Output ? std::string("output")
                                                        : fmt::format("choice output {}", port);
  std::cout << fmt::format("Clearing {} connection(s) on node {} port {}\n", label, *node, port);
  bool changed = false;
  c.canvas_nodes.update(
      [&](CardList& nodes) { changed = clear_port_connections(nodes, *node, *kind, port); });
  if (changed) notify_graph_changed(canvas);
}

}  // namespace editor
