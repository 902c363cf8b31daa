#pragma once
// Key filter of a card's text fields: keeps delete, copy, cut and paste keys away from the
// canvas's node shortcuts while the field still gets the keystroke.

#include "event.hpp"

namespace editor {

// Stops Ctrl/Meta with C, V or X (any case) and Backspace or Delete with any modifiers.
// Never prevents the default action.
void stop_canvas_shortcuts(ui::Event& event);

}  // namespace editor
