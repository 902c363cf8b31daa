/*
 * Draws the background grid as two SVG patterns that fill the canvas: a dot every 50 graph units
 * and lines every 250. Both patterns take the same pan and zoom as the cards, so the grid moves
 * and scales with them.
 */
#include "canvas_grid.hpp"

#include <fmt/format.h>

#include "float_text.hpp"

namespace editor {

using namespace ui::svg;
using common::plain_float;

// The SVG transform takes space-separated arguments without units, unlike the CSS transform used
// for the cards. The dot rectangle comes after the line rectangle, so dots are painted on top.
ui::Element canvas_grid(double pan_x, double pan_y, double zoom) {
  const std::string transform = fmt::format("translate({} {}) scale({})", plain_float(pan_x),
                                            plain_float(pan_y), plain_float(zoom));
  // Each 250 tile draws only its left and top edges, so tiled copies join into a square grid.
  auto grid_line = [](const char* x2, const char* y2) -> ui::Element {
    return line()
        .attr("x1", "0")
        .attr("y1", "0")
        .attr("x2", x2)
        .attr("y2", y2)
        .attr("stroke", "#333")
        .attr("stroke-width", "1");
  };
  return svg()
      .cls("canvas-grid-svg")
      .attr("width", "100%")
      .attr("height", "100%")(
          defs()(
              pattern()
                  .id("grid")
                  .attr("width", "50")
                  .attr("height", "50")
                  .attr("patternUnits", "userSpaceOnUse")
                  .attr("patternTransform", transform)(
                      circle().attr("cx", "0").attr("cy", "0").attr("r", "1").attr("fill", "#444")),
              pattern()
                  .id("major-grid")
                  .attr("width", "250")
                  .attr("height", "250")
                  .attr("patternUnits", "userSpaceOnUse")
                  .attr("patternTransform", transform)(grid_line("0", "250"),
                                                       grid_line("250", "0"))),
          rect().attr("width", "100%").attr("height", "100%").attr("fill", "url(#major-grid)"),
          rect().attr("width", "100%").attr("height", "100%").attr("fill", "url(#grid)"));
}

}  // namespace editor
