#include "layer_reach.hpp"

#include <algorithm>
#include <cmath>

#include "float_text.hpp"

namespace editor {
namespace {

constexpr double kMinReach = 4096.0;      // 2^12
constexpr double kMaxReach = 16777216.0;  // 2^24: about where the engines stop placing boxes
// Room for the round line caps beyond an end point.
constexpr double kStrokeRoom = 8.0;

double axis_extent(double v) {
  return std::isfinite(v) ? std::fabs(v) : 0.0;
}

}  // namespace

double point_extent(double x, double y) {
  return std::max(axis_extent(x), axis_extent(y));
}

double line_extent(const ConnectionLine& line) {
  return std::max(point_extent(line.x1, line.y1), point_extent(line.x2, line.y2));
}

double layer_reach(double extent) {
  double reach = kMinReach;
  while (reach < extent + kStrokeRoom && reach < kMaxReach) reach *= 2.0;
  return reach;
}

std::string layer_view_box(double reach) {
  const std::string r = common::plain_float(reach);
  const std::string side = common::plain_float(2.0 * reach);
  return "-" + r + " -" + r + " " + side + " " + side;
}

}  // namespace editor
