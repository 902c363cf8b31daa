#pragma once
// The editor form inside a card's content area, chosen by the body it shows.

#include "element.hpp"
#include "node_props.hpp"

namespace editor {

// Choose cards offer "+ Add Choice" only below this many choices.
inline constexpr std::size_t kMaxChoices = 6;

// A hole for Enter and Exit, which have no content area.
ui::Element node_body(const NodeProps& props);

}  // namespace editor
