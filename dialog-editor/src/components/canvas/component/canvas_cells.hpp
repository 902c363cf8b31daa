/*
 * Declares the canvas's state cells in one struct, grouped by use. The groups are the view, link
 * drag, the cards and their id counters, card drag and resize, the three menus, the build warning,
 * the clipboard, the selection and the viewport size.
 */
#pragma once
// The canvas's state cells, in the order they are created.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "card_list_cell.hpp"
#include "components/canvas/connections/link_drag.hpp"
#include "graph/graph_node.hpp"
#include "signal.hpp"

namespace editor {

struct CanvasCells {
  ui::Signal<double> pan_x;
  ui::Signal<double> pan_y;
  ui::Signal<double> zoom;
  ui::Signal<bool> panning;
  ui::Signal<double> last_mouse_x;
  ui::Signal<double> last_mouse_y;
  // Set while a link is dragged from a port; preview_line draws from that card's port to
  // link_cursor_x and link_cursor_y, which are in client pixels.
  ui::Signal<std::optional<LinkDrag>> link_drag;
  ui::Signal<double> link_cursor_x;
  ui::Signal<double> link_cursor_y;
  CardListCell canvas_nodes;
  // The graph id the next appended card gets; append_card takes it and then adds one.
  ui::Signal<std::uint64_t> next_id;
  ui::Signal<std::optional<std::string>> last_signature;
  ui::Signal<std::int64_t> next_node_id;
  ui::Signal<std::int64_t> next_exit_id;
  // The card being moved; the drag_start fields hold the mouse and card position from the press.
  ui::Signal<std::optional<std::uint64_t>> dragging_node;
  ui::Signal<double> drag_start_mouse_x;
  ui::Signal<double> drag_start_mouse_y;
  ui::Signal<double> drag_start_x;
  ui::Signal<double> drag_start_y;
  ui::Signal<std::optional<std::uint64_t>> resizing_node;
  ui::Signal<double> resize_start_mouse_x;
  ui::Signal<double> resize_start_mouse_y;
  ui::Signal<double> resize_start_width;
  ui::Signal<double> resize_start_height;
  ui::Signal<bool> canvas_menu_open;
  ui::Signal<double> canvas_menu_x;
  ui::Signal<double> canvas_menu_y;
  ui::Signal<bool> node_menu_open;
  ui::Signal<double> node_menu_x;
  ui::Signal<double> node_menu_y;
  // The card the node menu acts on. Canvas treats an id no longer in the list as a card that is
  // not Enter.
  ui::Signal<std::optional<std::uint64_t>> node_menu_node;
  ui::Signal<std::optional<std::string>> build_warning;
  // A copy of a card, not a link to it; paste_node gives it a fresh original id and title and
  // clears its links.
  ui::Signal<std::optional<GraphNode>> clipboard;
  ui::Signal<std::optional<std::uint64_t>> selected_node;
  ui::Signal<double> viewport_width;
  ui::Signal<double> viewport_height;
  ui::Signal<bool> port_menu_open;
  ui::Signal<double> port_menu_x;
  ui::Signal<double> port_menu_y;
  ui::Signal<std::optional<std::uint64_t>> port_menu_node;
  // While this is empty, the port menu stays hidden even if port_menu_open is set.
  ui::Signal<std::optional<PortKind>> port_menu_kind;
  ui::Signal<std::uint64_t> port_menu_port;
};

// The component's cells: made on its first render, the same ones on every later render.
CanvasCells use_canvas_cells();

}  // namespace editor
