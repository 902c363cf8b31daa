/*
 * Builds a line row for a Say or RandomSay card: a text field that reports edits by index, and a
 * delete button. Both public functions forward to one shared builder.
 */
#include "line_row.hpp"

#include <fmt/format.h>

#include <utility>

#include "canvas_shortcuts.hpp"
#include "delete_button.hpp"

namespace editor {
namespace {

// Say and RandomSay rows differ only in the list the card takes them from.
ui::Element line_row(std::size_t index, const std::string& text,
                     ui::Callback<std::size_t> on_remove_line,
                     ui::Callback<std::size_t, std::string> on_line_change) {
  using namespace ui::html;
  // The key is the index as text, for example "0" for the first line, so row identity follows
  // position rather than the line's text.
  return div()
      .cls("node-line-item")(input()
                                 .cls("node-input-single")
                                 .attr("type", "text")
                                 .attr("placeholder", fmt::format("Line {}...", index + 1))
                                 .value(text)
                                 .on_key_down(&stop_canvas_shortcuts)
                                 .on_input([index, on_line_change](ui::Event& event) {
                                   // Each input event sends the whole field value with the row's
                                   // index, and the key filter above keeps editing and clipboard
                                   // keys from reaching the canvas.
                                   on_line_change(index, event.value);
                                 }),
                             delete_button(index, std::move(on_remove_line)))
      .key(std::to_string(index));
}

}  // namespace

// Produces the same row as random_say_line_row; the callbacks are moved on, so the caller's copies
// stay untouched.
ui::Element say_line_row(std::size_t index, const std::string& text,
                         ui::Callback<std::size_t> on_remove_line,
                         ui::Callback<std::size_t, std::string> on_line_change) {
  // The callbacks are taken by value and moved into the builder, which moves on_remove_line into
  // the delete button and copies on_line_change into the field's handler.
  return line_row(index, text, std::move(on_remove_line), std::move(on_line_change));
}

ui::Element random_say_line_row(std::size_t index, const std::string& text,
                                ui::Callback<std::size_t> on_remove_line,
                                ui::Callback<std::size_t, std::string> on_line_change) {
  return line_row(index, text, std::move(on_remove_line), std::move(on_line_change));
}

}  // namespace editor
