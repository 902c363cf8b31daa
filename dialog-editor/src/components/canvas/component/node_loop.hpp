#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "canvas_context.hpp"
#include "element.hpp"

namespace editor {

// The node layer's children: one keyed wrapper with its card per graph node, in list order.
// A card whose node and selection are unchanged keeps its rendered tree. Uses a hook:
// call it once in every render of the canvas.
ui::Element node_loop(CanvasContext& canvas, const std::vector<GraphNode>& nodes,
                      std::optional<std::uint64_t> selected);

}  // namespace editor
