/*
 * Builds card props whose handlers each append their own name and arguments to one shared trail,
 * and mounts the card inside outside(), which notes on that same trail whatever escapes the card.
 * Tests keep the props and the trail together in a CardPage and render it through card_page.
 */
#pragma once
// A card mounted inside an element that notes what escapes it, with every callback noting
// its call and arguments on the same trail.

#include <string>
#include <utility>

#include "component.hpp"
#include "components/node/node.hpp"
#include "graph/node_title.hpp"
#include "node/event_trail.hpp"

namespace editor::testing {

// The title is fixed to node_title(kind, 7) and the id to 3, so tests can expect texts such as
// "Say #7" whatever content they pass.
inline NodeProps recording_props(const Trail& t, NodeContent content) {
  NodeProps p;
  p.kind = kind_of(content);
  p.content = std::move(content);
  p.title = node_title(p.kind, 7);
  p.id = 3;
  // The lambdas capture the trail handle by copy, so the handlers keep recording after this
  // function returns. A call such as on_drag_start(1, 2) adds "on_drag_start(" + num(1) + ", " +
  // num(2) + ")".
  auto xy = [t](std::string name) {
    return [t, name](double x, double y) { t->add(name + "(" + num(x) + ", " + num(y) + ")"); };
  };
  auto ixy = [t](std::string name) {
    return [t, name](std::size_t i, double x, double y) {
      t->add(name + "(" + std::to_string(i) + ", " + num(x) + ", " + num(y) + ")");
    };
  };
  p.handlers.on_drag_start = xy("on_drag_start");
  p.handlers.on_select = [t] { t->add("on_select()"); };
  p.handlers.on_input_drag_start = ixy("on_input_drag_start");
  p.handlers.on_input_mouse_up = ixy("on_input_mouse_up");
  p.handlers.on_output_drag_start = ixy("on_output_drag_start");
  p.handlers.on_choice_drag_start = ixy("on_choice_drag_start");
  p.handlers.on_context_menu = xy("on_context_menu");
  p.handlers.on_add_line = [t] { t->add("on_add_line()"); };
  p.handlers.on_remove_line = [t](std::size_t i) {
    t->add("on_remove_line(" + std::to_string(i) + ")");
  };
  p.handlers.on_script_change = [t](std::string text) { t->add("on_script_change(" + text + ")"); };
  p.handlers.on_line_change = [t](std::size_t i, std::string text) {
    t->add("on_line_change(" + std::to_string(i) + ", " + text + ")");
  };
  p.handlers.on_resize_start = xy("on_resize_start");
  p.handlers.on_input_context_menu = ixy("on_input_context_menu");
  p.handlers.on_output_context_menu = ixy("on_output_context_menu");
  p.handlers.on_choice_context_menu = ixy("on_choice_context_menu");
  return p;
}

struct CardPage {
  NodeProps card;
  Trail trail;
  bool operator==(const CardPage&) const = default;
};

// Because outside() wraps the card, every rendered tree has an .outside root, which tests use as
// ".outside > .node".
inline ui::Element card_page(const CardPage& page) {
  return outside(page.trail, ui::component(&Node, page.card));
}

}  // namespace editor::testing
