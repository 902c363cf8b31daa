/*
 * Zooms in steps of 0.1 between 0.1 and 3.0. Each change adjusts the pan so the graph point at the
 * viewport center stays fixed.
 */
#include <algorithm>

#include "canvas_actions.hpp"

namespace editor {
namespace {

constexpr double kZoomStep = 0.1;
constexpr double kMinZoom = 0.1;
constexpr double kMaxZoom = 3.0;

}  // namespace

void apply_zoom(CanvasContext& canvas, double zoom) {
  const CanvasCells& c = canvas.cells;
  const double old_zoom = c.zoom.peek();
  const double width = c.viewport_width.peek();
  const double height = c.viewport_height.peek();
  const double pan_x = c.pan_x.peek();
  const double pan_y = c.pan_y.peek();
  c.zoom.set(zoom);
  // The center point stays fixed: width 800, pan 0 and zoom 1 → 2 put graph x 400 at the center,
  // and the new pan is 400 − 400·2 = −400.
  c.pan_x.set(width * 0.5 - ((width * 0.5 - pan_x) / old_zoom) * zoom);
  c.pan_y.set(height * 0.5 - ((height * 0.5 - pan_y) / old_zoom) * zoom);
}

void zoom_in(CanvasContext& canvas) {
  // At 3.0, zoom_in applies 3.0 again, which leaves the pan unchanged.
  apply_zoom(canvas, std::min(canvas.cells.zoom.peek() + kZoomStep, kMaxZoom));
}

void zoom_out(CanvasContext& canvas) {
  apply_zoom(canvas, std::max(canvas.cells.zoom.peek() - kZoomStep, kMinZoom));
}

void zoom_reset(CanvasContext& canvas) {
  apply_zoom(canvas, 1.0);
}

void canvas_wheel(CanvasContext& canvas, ui::Event& event) {
  const double zoom = canvas.cells.zoom.peek();
  // One event is one step, whatever the size of its delta; 0 zooms out.
  const double stepped = event.delta_y < 0 ? zoom + kZoomStep : zoom - kZoomStep;
  // clamp keeps wheel steps inside the same 0.1–3.0 range that the buttons use.
  apply_zoom(canvas, std::clamp(stepped, kMinZoom, kMaxZoom));
}

}  // namespace editor
