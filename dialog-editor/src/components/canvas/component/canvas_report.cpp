/*
 * Sends the current card list, read with peek, to the canvas's on_graph_changed callback.
 */
#include "canvas_actions.hpp"

namespace editor {

void notify_graph_changed(CanvasContext& canvas) {
  canvas.on_graph_changed(canvas.cells.canvas_nodes.peek());
}

}  // namespace editor
