/*
 * Builds one choice row of a Choose card. Each callback receives the row's index, so the card's
 * handlers know which choice an edit, removal, link drag or context menu concerns.
 */
#include "choice_row.hpp"

#include <fmt/format.h>

#include <utility>

#include "canvas_shortcuts.hpp"
#include "delete_button.hpp"

namespace editor {

// on_line_change, on_choice_drag_start and on_choice_context_menu are copied into their handlers,
// while on_remove_line is moved into the delete button and is empty afterwards in this scope.
ui::Element choice_row(std::size_t index, const std::string& text,
                       ui::Callback<std::size_t, double, double> on_choice_drag_start,
                       ui::Callback<std::size_t> on_remove_line,
                       ui::Callback<std::size_t, std::string> on_line_change,
                       ui::Callback<std::size_t, double, double> on_choice_context_menu) {
  using namespace ui::html;
  // The key is the index as text, for example "0" for the first choice, so row identity follows
  // position rather than content.
  return div()
      .cls("node-choice-row")(
          input()
              .cls("node-choice-input")
              .attr("type", "text")
              .attr("placeholder", fmt::format("Choice {}...", index + 1))
              .value(text)
              .on_key_down(&stop_canvas_shortcuts)
              .on_input([index, on_line_change](ui::Event& event) {
                // Each input event sends the field's whole current value together with the choice
                // index.
                on_line_change(index, event.value);
              }),
          delete_button(index, std::move(on_remove_line)),
          // Pressing starts a link, so neither a card drag, a pan nor a text selection.
          div()
              .cls("node-choice-output-port")
              .attr("title", "Connect to next node")
              .on_mouse_down([index, on_choice_drag_start](ui::Event& event) {
                event.stop_propagation();
                event.prevent_default();
                // The drag reports the choice index, so the link starts from that choice's slot
                // rather than from a card-level output.
                on_choice_drag_start(index, event.client_x, event.client_y);
              })
              .on_context_menu([index, on_choice_context_menu](ui::Event& event) {
                // Kept from the card, whose own context-menu handler would otherwise also open its
                // menu.
                event.stop_propagation();
                // Suppresses the engine's default context menu for the port.
                event.prevent_default();
                on_choice_context_menu(index, event.client_x, event.client_y);
              }))
      .key(std::to_string(index));
}

}  // namespace editor
