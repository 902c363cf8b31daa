#pragma once

#include <cstdint>

#include "graph/card_list.hpp"

namespace editor {

// The entry a save falls back on: the original id of the card that the Enter card links to,
// whatever its kind; else the first card with a resource id; else 0.
std::int64_t entry_hint(const CardList& cards);

}  // namespace editor
