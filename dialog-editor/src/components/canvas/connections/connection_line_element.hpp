#pragma once

#include "connection_line.hpp"
#include "element.hpp"

namespace editor {

// The SVG line that draws one connection, in graph coordinates.
ui::Element connection_line_element(const ConnectionLine& line);

}  // namespace editor
