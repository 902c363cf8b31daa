#pragma once
// The canvas's operations on its cells. Handlers and card callbacks call these.

#include <cstdint>
#include <string>
#include <vector>

#include "canvas_context.hpp"
#include "event.hpp"
#include "graph/card_list.hpp"

namespace editor {

// Hands the working graph to the parent, as a value that later edits leave alone.
void notify_graph_changed(CanvasContext& canvas);

// Sets the zoom to `zoom` (already limited), keeping the graph point under the view's centre.
void apply_zoom(CanvasContext& canvas, double zoom);
void zoom_in(CanvasContext& canvas);
void zoom_out(CanvasContext& canvas);
void zoom_reset(CanvasContext& canvas);

// The container's handlers.
void canvas_mouse_down(CanvasContext& canvas, ui::Event& event);
void canvas_mouse_move(CanvasContext& canvas, ui::Event& event);
void canvas_mouse_up(CanvasContext& canvas, ui::Event& event);
void canvas_context_menu(CanvasContext& canvas, ui::Event& event);
void canvas_wheel(CanvasContext& canvas, ui::Event& event);
void canvas_resize(CanvasContext& canvas, ui::Event& event);
void canvas_key_down(CanvasContext& canvas, ui::Event& event);

// Card gestures.
void start_node_drag(CanvasContext& canvas, std::uint64_t id, double x, double y);
void select_node(CanvasContext& canvas, std::uint64_t id);
void start_node_resize(CanvasContext& canvas, std::uint64_t id, double x, double y);
void open_node_menu(CanvasContext& canvas, std::uint64_t id, double x, double y);

// Graph edits.
void raise_node(CanvasContext& canvas, std::uint64_t id);
void add_node(CanvasContext& canvas, NodeKind kind);
void copy_node(CanvasContext& canvas, std::uint64_t id);
void paste_node(CanvasContext& canvas, double x, double y);
bool delete_node(CardList& nodes, std::uint64_t id);
void delete_node_and_notify(CanvasContext& canvas, std::uint64_t id);
void add_line(CanvasContext& canvas, std::uint64_t id);
void remove_line(CanvasContext& canvas, std::uint64_t id, std::size_t index);
void set_script_text(CanvasContext& canvas, std::uint64_t id, const std::string& text);
void set_line_text(CanvasContext& canvas, std::uint64_t id, std::size_t index,
                   const std::string& text);

// Links and port menus.
void start_link_drag(CanvasContext& canvas, std::uint64_t id, std::size_t port, PortKind kind,
                     double x, double y);
void input_mouse_up(CanvasContext& canvas, std::uint64_t id, std::size_t port);
void open_port_menu(CanvasContext& canvas, std::uint64_t id, std::size_t port, PortKind kind,
                    double x, double y);
void clear_port(CanvasContext& canvas);

// The menus' handlers, bound to this canvas.
MenuHandles make_menu_handles(CanvasContext& canvas);

}  // namespace editor
