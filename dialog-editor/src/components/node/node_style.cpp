/*
 * Formats a card's absolute position and its optional size as inline pixel CSS.
 */
#include "node_style.hpp"

#include <fmt/format.h>

#include "float_text.hpp"

namespace editor {

std::string node_style(double x, double y, std::optional<double> width,
                       std::optional<double> height) {
  // Every number goes through plain_float before formatting.
  std::string style =
      fmt::format("left: {}px; top: {}px;", common::plain_float(x), common::plain_float(y));
  // A size that is absent adds nothing, which leaves that dimension to CSS.
  if (width) style += fmt::format(" width: {}px;", common::plain_float(*width));
  if (height) style += fmt::format(" height: {}px;", common::plain_float(*height));
  return style;
}

}  // namespace editor
