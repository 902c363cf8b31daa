/*
 * Makes the div that canvas menus are built on, placed at (x, y) in pixels through an inline
 * style.
 */
#include "menu_root.hpp"

#include <fmt/format.h>

#include <utility>

#include "float_text.hpp"

namespace editor {

ui::Tag menu_root(std::string cls, double x, double y) {
  ui::Tag root = ui::html::div();
  root.cls(std::move(cls))
      .style(fmt::format("left: {}px; top: {}px;", common::plain_float(x), common::plain_float(y)))
      .on_mouse_down([](ui::Event& event) { event.stop_propagation(); });
  return root;
}

}  // namespace editor
