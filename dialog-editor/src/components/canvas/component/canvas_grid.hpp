#pragma once

#include "element.hpp"

namespace editor {

// The grid layer: dots every 50 graph units over lines every 250, moved and scaled with the
// view by their pattern transforms.
ui::Element canvas_grid(double pan_x, double pan_y, double zoom);

}  // namespace editor
