#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "canvas_context.hpp"
#include "card_list_cell.hpp"
#include "card_window.hpp"
#include "element.hpp"

namespace editor {

// The cards that stay on the page wherever they stand.
struct CardPins {
  std::optional<std::uint64_t> selected;
  std::optional<std::uint64_t> moved;
  std::optional<std::uint64_t> resized;
  std::optional<std::uint64_t> linked;  // where a link drag started
  std::optional<std::uint64_t> focused;
};

// The node layer's children: one keyed wrapper with its card per graph node on the page (see
// CardWindow), in list order. A card whose node and selection are unchanged keeps its
// rendered tree; only the cards named in `changes` (all of them when it says so) are compared
// with what was last drawn, and a render that changes no card and brings none onto or off the
// page leaves the list alone. Uses hooks: call it once in every render of the canvas.
ui::Element node_loop(CanvasContext& canvas, const CardList& nodes, const CardPins& pins,
                      const ViewArea& view, const CardChanges& changes);

}  // namespace editor
