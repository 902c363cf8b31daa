#pragma once
// One card of the canvas: title bar, the ports of its kind, the editor of its body and the
// resize handle. Place it with `ui::component(&Node, props)`.

#include "element.hpp"
#include "node_props.hpp"

namespace editor {

ui::Element Node(const NodeProps& props);

}  // namespace editor
