// Stands in for the canvas until it lands: reports the built graph of each new version.

#include "components/canvas/component/canvas.hpp"
#include "components/canvas/layout/build_graph.hpp"
#include "ui.hpp"

namespace editor {

ui::Element Canvas(const CanvasProps& props) {
  if (props.resource) props.on_graph_changed(build_graph(*props.resource).nodes);
  return ui::html::div().cls("canvas-container")(std::to_string(props.version));
}

}  // namespace editor
