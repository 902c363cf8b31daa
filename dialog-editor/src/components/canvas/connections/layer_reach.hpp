#pragma once
// The connection layer's box. It clips (so the engine repaints one moved line alone, not the
// whole layer) and so must hold every line: a square about the graph's origin, its half side
// a power of two that grows with the lines' extent. Powers of two keep the shift between the
// layer's own coordinates and graph coordinates exact.

#include <string>

#include "connection_line.hpp"

namespace editor {

// How far from the origin the line reaches along either axis; 0 for a line that is not finite.
double line_extent(const ConnectionLine& line);
// The same for one point.
double point_extent(double x, double y);

// The half side of the box that holds everything within `extent` of the origin: a power of
// two from 2^12 to 2^24 (the stylesheet has a rule for each).
double layer_reach(double extent);

// The layer's viewBox for `reach`: "-R -R 2R 2R".
std::string layer_view_box(double reach);

}  // namespace editor
