/*
 * Stops clipboard chords and delete keys in a text field from propagating, and never prevents
 * their default action.
 */
#include "canvas_shortcuts.hpp"

namespace editor {
namespace {

// Only a single-character key counts, so multi-character key names never match.
bool is_clipboard_letter(const std::string& key) {
  if (key.size() != 1) return false;
  const char c = key[0];
  return c == 'c' || c == 'C' || c == 'v' || c == 'V' || c == 'x' || c == 'X';
}

}  // namespace

void stop_canvas_shortcuts(ui::Event& event) {
  const bool command = event.modifiers.ctrl || event.modifiers.meta;
  if (command && event.key_is_character() && is_clipboard_letter(event.key)) {
    event.stop_propagation();
    return;
  }
  // Backspace and Delete stop whatever the modifiers are; every other key goes on to the canvas.
  if (event.key == "Backspace" || event.key == "Delete") event.stop_propagation();
}

}  // namespace editor
