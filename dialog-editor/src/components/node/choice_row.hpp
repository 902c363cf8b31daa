#pragma once
// A row of a Choose card: the choice's text field, its delete button and its output port.

#include <cstddef>
#include <string>

#include "callback.hpp"
#include "element.hpp"

namespace editor {

// Keyed by `index`; the placeholder counts from 1.
ui::Element choice_row(std::size_t index, const std::string& text,
                       ui::Callback<std::size_t, double, double> on_choice_drag_start,
                       ui::Callback<std::size_t> on_remove_line,
                       ui::Callback<std::size_t, std::string> on_line_change,
                       ui::Callback<std::size_t, double, double> on_choice_context_menu);

}  // namespace editor
