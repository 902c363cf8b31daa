#pragma once
// The positioned box every context menu is drawn in.

#include <string>

#include "element.hpp"

namespace editor {

// A `div` of class `cls` at client pixels (x, y) whose presses never reach the canvas, so a
// press inside the menu neither closes it nor starts a pan. Call it with the menu's items.
ui::Tag menu_root(std::string cls, double x, double y);

}  // namespace editor
