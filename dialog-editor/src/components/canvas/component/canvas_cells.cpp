/*
 * Creates the canvas's state cells with their starting values. These are no pan, zoom 1, no link
 * drag, card drag or resize, closed menus, an empty clipboard, no selection and a 1600 by 1200
 * viewport. Graph ids start at 0, the node id counter at 0 and the exit id counter at -100. Each
 * field is a signal except the card list, which has its own cell type.
 */
#include "canvas_cells.hpp"

namespace editor {

// Call it from the component's render. As C++20 requires, the designated field names must follow
// the struct's declaration order, and that order is the order in which the cells are created.
CanvasCells use_canvas_cells() {
  // Designated initialisers run in order, so the cells are made in their table order.
  return CanvasCells{
      .pan_x = ui::use_signal(0.0),
      .pan_y = ui::use_signal(0.0),
      .zoom = ui::use_signal(1.0),
      .panning = ui::use_signal(false),
      .last_mouse_x = ui::use_signal(0.0),
      .last_mouse_y = ui::use_signal(0.0),
      .link_drag = ui::use_signal(std::optional<LinkDrag>{}),
      .link_cursor_x = ui::use_signal(0.0),
      .link_cursor_y = ui::use_signal(0.0),
      .canvas_nodes = CardListCell::use(),
      .next_id = ui::use_signal(std::uint64_t{0}),
      .last_signature = ui::use_signal(std::optional<std::string>{}),
      .next_node_id = ui::use_signal(std::int64_t{0}),
      .next_exit_id = ui::use_signal(std::int64_t{-100}),
      .dragging_node = ui::use_signal(std::optional<std::uint64_t>{}),
      .drag_start_mouse_x = ui::use_signal(0.0),
      .drag_start_mouse_y = ui::use_signal(0.0),
      .drag_start_x = ui::use_signal(0.0),
      .drag_start_y = ui::use_signal(0.0),
      .resizing_node = ui::use_signal(std::optional<std::uint64_t>{}),
      .resize_start_mouse_x = ui::use_signal(0.0),
      .resize_start_mouse_y = ui::use_signal(0.0),
      .resize_start_width = ui::use_signal(0.0),
      .resize_start_height = ui::use_signal(0.0),
      .canvas_menu_open = ui::use_signal(false),
      .canvas_menu_x = ui::use_signal(0.0),
      .canvas_menu_y = ui::use_signal(0.0),
      .node_menu_open = ui::use_signal(false),
      .node_menu_x = ui::use_signal(0.0),
      .node_menu_y = ui::use_signal(0.0),
      .node_menu_node = ui::use_signal(std::optional<std::uint64_t>{}),
      .build_warning = ui::use_signal(std::optional<std::string>{}),
      .clipboard = ui::use_signal(std::optional<GraphNode>{}),
      .selected_node = ui::use_signal(std::optional<std::uint64_t>{}),
      .viewport_width = ui::use_signal(1600.0),
      .viewport_height = ui::use_signal(1200.0),
      .port_menu_open = ui::use_signal(false),
      .port_menu_x = ui::use_signal(0.0),
      .port_menu_y = ui::use_signal(0.0),
      .port_menu_node = ui::use_signal(std::optional<std::uint64_t>{}),
      .port_menu_kind = ui::use_signal(std::optional<PortKind>{}),
      .port_menu_port = ui::use_signal(std::uint64_t{0}),
  };
}

}  // namespace editor
