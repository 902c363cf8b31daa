#pragma once

#include <cstdint>

#include "canvas_cells.hpp"
#include "graph/node_kind.hpp"

namespace editor {

// The original_id of a new card of `kind`, stepping its counter. A content card takes
// next_node_id or 0, whichever is larger, so it is never titled "(new)" and left out of a
// save; neither counter wraps around at the end of the 64-bit range.
std::int64_t take_original_id(const CanvasCells& cells, NodeKind kind);

}  // namespace editor
