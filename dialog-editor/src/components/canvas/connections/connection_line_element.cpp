/*
 * Turns connection lines into keyed SVG line elements for the connection layer, with coordinates
 * written by plain_float and a fixed stroke.
 */
#include "connection_line_element.hpp"

#include <fmt/format.h>

#include "component.hpp"
#include "float_text.hpp"

namespace editor {
namespace {

// Lets ui::component take a function of the line alone.
ui::Element ConnectionLineView(const ConnectionLine& line) {
  return connection_line_element(line);
}

}  // namespace

std::string connection_line_key(const ConnectionLine& line) {
  // Card 3's choice 2 linked to card 7 gives the key "3-2-7".
  return fmt::format("{}-{}-{}", line.from, line.choice, line.to);
}

ui::Element connection_line_element(const ConnectionLine& line) {
  return ui::svg::line()
      .attr("x1", common::plain_float(line.x1))
      .attr("y1", common::plain_float(line.y1))
      .attr("x2", common::plain_float(line.x2))
      .attr("y2", common::plain_float(line.y2))
      .attr("stroke", "#56d37a")
      .attr("stroke-width", "3")
      .attr("stroke-linecap", "round");
}

ui::Element connection_line_item(const ConnectionLine& line) {
  return ui::component(&ConnectionLineView, line).key(connection_line_key(line));
}

}  // namespace editor
