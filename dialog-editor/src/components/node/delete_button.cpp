/*
 * Builds the × button that reports its row index to the removal callback when clicked.
 */
#include "delete_button.hpp"

#include <utility>

namespace editor {

ui::Element delete_button(std::size_t index, ui::Callback<std::size_t> on_remove_line) {
  return ui::html::button()
      .cls("node-delete-button")
      .on_click([index, on_remove_line = std::move(on_remove_line)](ui::Event& event) {
        event.stop_propagation();
        // The callback was moved into the handler, so the button owns it.
        on_remove_line(index);
      })("\u00d7");
}

}  // namespace editor
