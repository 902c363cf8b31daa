#pragma once
// A row of a Say or RandomSay card: one line's text field and its delete button.

#include <cstddef>
#include <string>

#include "callback.hpp"
#include "element.hpp"

namespace editor {

// Keyed by `index`; the placeholder counts from 1.
ui::Element say_line_row(std::size_t index, const std::string& text,
                         ui::Callback<std::size_t> on_remove_line,
                         ui::Callback<std::size_t, std::string> on_line_change);

ui::Element random_say_line_row(std::size_t index, const std::string& text,
                                ui::Callback<std::size_t> on_remove_line,
                                ui::Callback<std::size_t, std::string> on_line_change);

}  // namespace editor
