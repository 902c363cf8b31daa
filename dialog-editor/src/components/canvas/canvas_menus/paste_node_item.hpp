#pragma once
// "Paste Node", shared by the canvas menu and the node menu.

#include "callback.hpp"
#include "element.hpp"

namespace editor {

// Disabled while the clipboard is empty; the web view then delivers no click to it.
ui::Element paste_node_item(bool can_paste, double x, double y,
                            const ui::Callback<double, double>& on_paste,
                            const ui::Callback<>& on_close);

}  // namespace editor
