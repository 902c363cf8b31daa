/*
 * Builds the handler set for one card. Each lambda captures a pointer to the canvas context and
 * the card's graph id and forwards to the shared canvas actions, so the context must outlive the
 * handlers. Input, output and choice ports share start_link_drag and open_port_menu and differ
 * only in the PortKind they pass. For choice ports, the index passed is the choice index.
 */
#include "card_handles.hpp"

#include "canvas_actions.hpp"

namespace editor {

NodeHandlers make_card_handles(CanvasContext& canvas, std::uint64_t id) {
  CanvasContext* c = &canvas;
  NodeHandlers h;
  h.on_drag_start = [c, id](double x, double y) { start_node_drag(*c, id, x, y); };
  h.on_select = [c, id] { select_node(*c, id); };
  h.on_input_drag_start = [c, id](std::size_t port, double x, double y) {
    start_link_drag(*c, id, port, PortKind::Input, x, y);
  };
  // Input mouse up ignores the coordinates; only the id and port reach input_mouse_up.
  h.on_input_mouse_up = [c, id](std::size_t port, double, double) { input_mouse_up(*c, id, port); };
  h.on_output_drag_start = [c, id](std::size_t port, double x, double y) {
    start_link_drag(*c, id, port, PortKind::Output, x, y);
  };
  h.on_choice_drag_start = [c, id](std::size_t choice, double x, double y) {
    start_link_drag(*c, id, choice, PortKind::ChoiceOutput, x, y);
  };
  h.on_context_menu = [c, id](double x, double y) { open_node_menu(*c, id, x, y); };
  h.on_add_line = [c, id] { add_line(*c, id); };
  h.on_remove_line = [c, id](std::size_t index) { remove_line(*c, id, index); };
  // The text is taken by value and forwarded with the card id.
  h.on_script_change = [c, id](std::string text) { set_script_text(*c, id, text); };
  h.on_line_change = [c, id](std::size_t index, std::string text) {
    set_line_text(*c, id, index, text);
  };
  h.on_resize_start = [c, id](double x, double y) { start_node_resize(*c, id, x, y); };
  h.on_input_context_menu = [c, id](std::size_t port, double x, double y) {
    open_port_menu(*c, id, port, PortKind::Input, x, y);
  };
  h.on_output_context_menu = [c, id](std::size_t port, double x, double y) {
    open_port_menu(*c, id, port, PortKind::Output, x, y);
  };
  h.on_choice_context_menu = [c, id](std::size_t choice, double x, double y) {
    open_port_menu(*c, id, choice, PortKind::ChoiceOutput, x, y);
  };
  return h;
}

}  // namespace editor
