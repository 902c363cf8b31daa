/*
 * Renders the canvas component. It takes the cells and a context kept across renders and applies
 * the rebuild rule to the props. It then draws a container whose mouse, key, wheel and resize
 * events go to the canvas actions. Inside are the grid, the connection layer with its drag
 * preview, the card layer, the zoom buttons, an optional warning banner, the pan and zoom readout
 * and the three context menus. The line and card layers share one CSS transform, so a graph point
 * p shows at client pixel pan + zoom * p.
 */
#include "canvas.hpp"

#include <fmt/format.h>

#include "canvas_actions.hpp"
#include "canvas_grid.hpp"
#include "canvas_rebuild.hpp"
#include "component.hpp"
#include "components/canvas/canvas_menus/canvas_context_menu.hpp"
#include "components/canvas/canvas_menus/node_context_menu.hpp"
#include "components/canvas/canvas_menus/port_context_menu.hpp"
#include "components/canvas/connections/connection_line_element.hpp"
#include "drawn_lines.hpp"
#include "float_text.hpp"
#include "graph/node_geometry.hpp"
#include "hooks.hpp"
#include "keyed_list.hpp"
#include "node_loop.hpp"

namespace editor {
namespace {

using common::plain_float;
using ui::html::button;
using ui::html::div;

// Picks where a dragged link starts on its card: the input anchor, the output anchor, or for a
// choice output the anchor of the dragged choice index.
Point drag_start_anchor(const GraphNode& node, const LinkDrag& drag) {
  switch (drag.kind) {
    case PortKind::Input:
      return input_port_anchor(node);
    case PortKind::Output:
      return output_port_anchor(node);
    case PortKind::ChoiceOutput:
      break;
  }
  // Reached for ChoiceOutput, and for any kind value the switch does not name.
  return choice_port_anchor(node, drag.port);
}

// Draws the dashed line of a link being dragged, from the card's port to the cursor. It draws
// nothing when no drag is active or the drag's card is no longer in the list.
ui::Element preview_line(const CanvasCells& c) {
  const auto& drag = c.link_drag.get();
  if (!drag) return ui::none();
  const GraphNode* node = c.canvas_nodes.find(drag->node);
  if (node == nullptr) return ui::none();
  const Point start = drag_start_anchor(*node, *drag);
  const double zoom = c.zoom.get();
  // The cursor is kept in client pixels, so pan and zoom are undone to reach graph coordinates
  // like the start point. For example, cursor 300, pan 100 and zoom 2 give x2 = 100.
  const double x2 = (c.link_cursor_x.get() - c.pan_x.get()) / zoom;
  const double y2 = (c.link_cursor_y.get() - c.pan_y.get()) / zoom;
  return ui::svg::line()
      .attr("x1", plain_float(start.x))
      .attr("y1", plain_float(start.y))
      .attr("x2", plain_float(x2))
      .attr("y2", plain_float(y2))
      .attr("stroke", "#4a9eff")
      .attr("stroke-width", "3")
      .attr("stroke-dasharray", "6,4");
}

// DrawnLines lives in a hook across renders and derives this render's lines from the cards and
// their changes. When it reports which lines changed, the keyed list rebuilds only those; when it
// reports none (null), the whole list is built.
ui::Element connection_layer(const CanvasCells& c, const CardList& nodes,
                             const CardChanges& changes, const std::string& transform) {
  // Lines whose ends stay put are kept as they are.
  const auto list = ui::use_keyed_list<ConnectionLine, ConnectionLineKey>();
  DrawnLines& drawn = ui::use_hook([] { return DrawnLines{}; });
  const std::vector<ConnectionLine>& lines = drawn.update(nodes, changes);
  const std::vector<std::size_t>* changed = drawn.changed();
  // Visible overflow keeps lines drawn when the transform moves them outside the svg's own box.
  return ui::svg::svg()
      .cls("canvas-connections-svg")
      .attr("width", "100%")
      .attr("height", "100%")
      .style("overflow: visible; transform: " + transform)(
          changed ? list.build_changed(lines, *changed, key_of, connection_line_element)
                  : list.build(lines, key_of, connection_line_element),
          preview_line(c));
}

// Each button captures the context pointer that Canvas takes from its hook value, not a copy of
// the context.
ui::Element zoom_controls(CanvasContext* canvas) {
  return div().cls("zoom-controls")(
      button().cls("zoom-button").on_click([canvas] { zoom_in(*canvas); })("+"),
      button().cls("zoom-button").on_click([canvas] { zoom_out(*canvas); })("\u2212"),
      button().cls("zoom-button reset").on_click([canvas] { zoom_reset(*canvas); })("1:1"));
}

ui::Element info_line(const CanvasCells& c) {
  return div().cls("canvas-info")(
      div()(fmt::format("Pos: ({:.0f}, {:.0f})", c.pan_x.get(), c.pan_y.get())),
      div()(fmt::format("Zoom: {:.0f}%", c.zoom.get() * 100)));
}

// Builds each menu only while its open cell is set. Each is a component whose props come from the
// cells and from the handles made once in the context.
ui::Element menus(CanvasContext& canvas) {
  const CanvasCells& c = canvas.cells;
  const MenuHandles& m = canvas.menus;
  // The canvas menu and the node menu both enable paste from this one clipboard test.
  const bool can_paste = c.clipboard.get().has_value();
  ui::Element canvas_menu = ui::when(c.canvas_menu_open.get(), [&] {
    return ui::component(
        &CanvasContextMenu,
        CanvasContextMenuProps{m.canvas_paste, m.canvas_create, m.canvas_close,
                               c.canvas_menu_x.get(), c.canvas_menu_y.get(), can_paste});
  });
  ui::Element node_menu = ui::when(c.node_menu_open.get(), [&] {
    const auto& id = c.node_menu_node.get();
    // A missing id or a card no longer in the list counts as not Enter, so copy and delete stay
    // enabled for it.
    const GraphNode* card = id ? c.canvas_nodes.find(*id) : nullptr;
    const bool is_enter = card != nullptr && card->kind == NodeKind::Enter;
    return ui::component(
        &NodeContextMenu,
        NodeContextMenuProps{c.node_menu_x.get(), c.node_menu_y.get(), m.node_paste, m.node_copy,
                             m.node_delete, m.node_close, is_enter, can_paste});
  });
  // The node and kind must both be set too, because the port menu's props dereference the kind.
  const bool port_shown =
      c.port_menu_open.get() && c.port_menu_node.get() && c.port_menu_kind.get();
  ui::Element port_menu = ui::when(port_shown, [&] {
    return ui::component(
        &PortContextMenu,
        PortContextMenuProps{m.port_clear, m.port_close, c.port_menu_x.get(), c.port_menu_y.get(),
                             c.port_menu_port.get(), *c.port_menu_kind.get()});
  });
  return ui::fragment(std::move(canvas_menu), std::move(node_menu), std::move(port_menu));
}

}  // namespace

ui::Element Canvas(const CanvasProps& props) {
  // The context's initialiser stores the cells of the render that creates it.
  const CanvasCells cells = use_canvas_cells();
  CanvasContext& canvas = ui::use_hook([&] {
    CanvasContext context;
    context.cells = cells;
    return context;
  });
  CanvasContext* self = &canvas;
  // The menu handles are bound to this context, so they are made once, from the context as the
  // hook holds it.
  if (!canvas.menus_made) {
    canvas.menus = make_menu_handles(canvas);
    canvas.menus_made = true;
  }
  // Shares the slot of the props' callback, which the parent re-points at its newest handler.
  canvas.on_graph_changed = props.on_graph_changed;
  apply_rebuild_rule(canvas, props);

  const CanvasCells& c = canvas.cells;
  const double pan_x = c.pan_x.get();
  const double pan_y = c.pan_y.get();
  const double zoom = c.zoom.get();
  const CardList& nodes = c.canvas_nodes.get();
  // This one set of taken changes feeds both the line layer and the card loop.
  const CardChanges changes = c.canvas_nodes.take_changes();
  const std::string transform = fmt::format("translate({}px, {}px) scale({});", plain_float(pan_x),
                                            plain_float(pan_y), plain_float(zoom));
  const auto& warning = c.build_warning.get();

  // A tabindex of 0 makes the container focusable, so it can receive key-down events.
  return div()
      .id("canvas-container")
      .attr("tabindex", "0")
      .on_resize([self](ui::Event& e) { canvas_resize(*self, e); })
      .on_mouse_down([self](ui::Event& e) { canvas_mouse_down(*self, e); })
      .on_context_menu([self](ui::Event& e) { canvas_context_menu(*self, e); })
      .on_mouse_move([self](ui::Event& e) { canvas_mouse_move(*self, e); })
      .on_mouse_up([self](ui::Event& e) { canvas_mouse_up(*self, e); })
      .on_wheel([self](ui::Event& e) { canvas_wheel(*self, e); })
      .on_key_down([self](ui::Event& e) { canvas_key_down(*self, e); })(
          canvas_grid(pan_x, pan_y, zoom), connection_layer(c, nodes, changes, transform),
          div()
              .cls("canvas-nodes-container")
              .style("transform: " +
                     transform)(node_loop(canvas, nodes, c.selected_node.get(), changes)),
          zoom_controls(self),
          ui::when(warning.has_value(),
                   [&] { return div().cls("canvas-warning-banner")(*warning); }),
          info_line(c), menus(canvas));
}

}  // namespace editor
