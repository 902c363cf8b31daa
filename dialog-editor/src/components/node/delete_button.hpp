#pragma once
// The "×" button that removes one line or choice of a card.

#include <cstddef>

#include "callback.hpp"
#include "element.hpp"

namespace editor {

// Its click stays inside the row, so removing an entry does not also select the card.
ui::Element delete_button(std::size_t index, ui::Callback<std::size_t> on_remove_line);

}  // namespace editor
