#include "connection_line_element.hpp"

#include "float_text.hpp"

namespace editor {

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

}  // namespace editor
