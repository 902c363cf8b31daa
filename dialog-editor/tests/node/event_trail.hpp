#pragma once
// Records, in order, the calls a component makes through its callbacks and the events that
// reach an element wrapped around it, so a test sees both what was called and what was let
// through to the canvas.

#include <memory>
#include <string>
#include <vector>

#include "element.hpp"
#include "float_text.hpp"

namespace editor::testing {

struct EventTrail {
  std::vector<std::string> entries;
  void add(std::string entry) { entries.push_back(std::move(entry)); }
};

using Trail = std::shared_ptr<EventTrail>;

inline std::string num(double value) {
  return common::plain_float(value);
}

// A div of class "outside" that notes each event reaching it as "outside <type>".
inline ui::Element outside(const Trail& trail, ui::Element child) {
  auto note = [trail](const char* type) {
    return [trail, type](ui::Event&) { trail->add(std::string("outside ") + type); };
  };
  return ui::html::div()
      .cls("outside")
      .on_mouse_down(note("mousedown"))
      .on_mouse_up(note("mouseup"))
      .on_click(note("click"))
      .on_context_menu(note("contextmenu"))
      .on_key_down(note("keydown"))
      .on_input(note("input"))
      .on_drag_start(note("dragstart"))(std::move(child));
}

}  // namespace editor::testing
