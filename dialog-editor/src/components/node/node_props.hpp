#pragma once
// What a card is drawn from, and the handlers through which it reports every gesture and edit.
// The canvas binds the node into each handler, so none carries the node's id.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "callback.hpp"
#include "graph/node_content.hpp"
#include "graph/node_kind.hpp"

namespace editor {

// Every gesture and edit of one card.
struct NodeHandlers {
  // Pointer positions are the event's client coordinates; indexes count from 0.
  ui::Callback<double, double> on_drag_start;
  ui::Callback<> on_select;
  ui::Callback<std::size_t, double, double> on_input_drag_start;
  ui::Callback<std::size_t, double, double> on_input_mouse_up;
  ui::Callback<std::size_t, double, double> on_output_drag_start;
  ui::Callback<std::size_t, double, double> on_choice_drag_start;
  ui::Callback<double, double> on_context_menu;
  ui::Callback<> on_add_line;
  ui::Callback<std::size_t> on_remove_line;
  ui::Callback<std::string> on_script_change;
  ui::Callback<std::size_t, std::string> on_line_change;
  ui::Callback<double, double> on_resize_start;
  ui::Callback<std::size_t, double, double> on_input_context_menu;
  ui::Callback<std::size_t, double, double> on_output_context_menu;
  ui::Callback<std::size_t, double, double> on_choice_context_menu;

  // By identity: fresh handlers redraw the card.
  bool operator==(const NodeHandlers&) const = default;
};

struct NodeProps {
  double x = 0.0;  // left edge, graph coordinates
  double y = 0.0;  // top edge, graph coordinates
  bool selected = false;
  std::optional<double> width;
  std::optional<double> height;
  std::string title;
  std::uint64_t id = 0;  // graph id; only the log lines use it
  NodeKind kind = NodeKind::Enter;
  NodeContent content;

  NodeHandlers handlers;

  // Every field, the callbacks by identity: fresh handlers from the canvas redraw the card.
  bool operator==(const NodeProps&) const = default;
};

}  // namespace editor
