/*
 * Handles key presses on the canvas. Backspace or Delete with no Ctrl or Meta removes the selected
 * card. Ctrl or Meta with C copies the selected card, and with V pastes the clipboard at the graph
 * point under the viewport's center.
 */
#include <cctype>

#include "canvas_actions.hpp"

namespace editor {
namespace {

std::string lower_case(std::string text) {
  for (char& ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    // Only ASCII bytes are lowered and the bytes of multibyte UTF-8 characters pass through
    // unchanged, so "C" and "c" reach the same shortcut.
    if (byte < 0x80) ch = static_cast<char>(std::tolower(byte));
  }
  return text;
}

void delete_selected(CanvasContext& canvas, ui::Event& event) {
  const CanvasCells& c = canvas.cells;
  const auto selected = c.selected_node.peek();
  if (!selected) return;
  const GraphNode* card = c.canvas_nodes.find(*selected);
  // The Enter card is never offered for deletion.
  if (card == nullptr || card->kind == NodeKind::Enter) return;
  // The default action is stopped only when a card is really deleted, so the key keeps its normal
  // effect when nothing is selected.
  event.prevent_default();
  delete_node_and_notify(canvas, *selected);
  c.selected_node.set(std::nullopt);
}

}  // namespace

void canvas_key_down(CanvasContext& canvas, ui::Event& event) {
  const CanvasCells& c = canvas.cells;
  const bool command = event.modifiers.ctrl || event.modifiers.meta;
  if (event.key == "Backspace" || event.key == "Delete") {
    // A delete key held with Ctrl or Meta deletes nothing, and the return keeps it from reaching
    // the letter shortcuts.
    if (!command) delete_selected(canvas, event);
    return;
  }
  if (!event.key_is_character() || !command) return;
  const std::string key = lower_case(event.key);
  if (key == "c") {
    if (const auto selected = c.selected_node.peek()) copy_node(canvas, *selected);
  } else if (key == "v") {
    if (!c.clipboard.peek()) return;
    const double zoom = c.zoom.peek();
    // Converts the screen center to graph units: width 800, pan_x 100 and zoom 2 give (400 − 100)
    // / 2 = 150.
    paste_node(canvas, (c.viewport_width.peek() * 0.5 - c.pan_x.peek()) / zoom,
               (c.viewport_height.peek() * 0.5 - c.pan_y.peek()) / zoom);
  }
}

}  // namespace editor
