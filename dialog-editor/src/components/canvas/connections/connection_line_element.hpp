#pragma once

#include <string>

#include "connection_line.hpp"
#include "element.hpp"

namespace editor {

// "{from}-{choice}-{to}": the line's key among its siblings.
std::string connection_line_key(const ConnectionLine& line);

// The SVG line that draws one connection, in graph coordinates.
ui::Element connection_line_element(const ConnectionLine& line);

// One keyed line of the connection layer; redrawn only when its ends move.
ui::Element connection_line_item(const ConnectionLine& line);

}  // namespace editor
