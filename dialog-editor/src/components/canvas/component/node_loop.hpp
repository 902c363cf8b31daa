#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "canvas_context.hpp"
#include "card_list_cell.hpp"
#include "element.hpp"

namespace editor {

// The node layer's children: one keyed wrapper with its card per graph node, in list order.
// A card whose node and selection are unchanged keeps its rendered tree; only the cards named
// in `changes` (all of them when it says so) are compared with what was last drawn. Uses
// hooks: call it once in every render of the canvas.
ui::Element node_loop(CanvasContext& canvas, const CardList& nodes,
                      std::optional<std::uint64_t> selected, const CardChanges& changes);

}  // namespace editor
