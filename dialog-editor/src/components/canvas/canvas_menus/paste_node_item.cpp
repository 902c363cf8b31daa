/*
 * Builds the shared Paste Node button: its class and disabled state follow can_paste, and a click
 * pastes at (x, y) and then closes the menu.
 */
#include "paste_node_item.hpp"

namespace editor {

ui::Element paste_node_item(bool can_paste, double x, double y,
                            const ui::Callback<double, double>& on_paste,
                            const ui::Callback<>& on_close) {
  return ui::html::button()
      .cls(can_paste ? "context-menu-item" : "context-menu-item context-menu-item-disabled")
      .disabled(!can_paste)
      .on_click([x, y, on_paste, on_close] {
        on_paste(x, y);
        on_close();
      })("Paste Node");
}

}  // namespace editor
