#pragma once
// Card size and port anchors in graph coordinates. Every sum is evaluated in one fixed order so
// that lines drawn from these anchors meet the ports to the last bit.

#include <cstddef>

#include "graph_node.hpp"

namespace editor {

struct Point {
  double x = 0.0;
  double y = 0.0;
  bool operator==(const Point&) const = default;
};

inline constexpr double kDefaultNodeWidth = 220.0;
inline constexpr double kMinNodeHeight = 60.0;

// The explicit width whatever its value, else 220.
double node_width(const GraphNode& node);

// An explicit height of at least 60 (not-a-number counts as 60), else the height of the kind.
double node_height(const GraphNode& node);

Point input_port_anchor(const GraphNode& node);
Point output_port_anchor(const GraphNode& node);
// Slot `index` counts every choice from 0, connected or not; independent of the card's height.
Point choice_port_anchor(const GraphNode& node, std::size_t index);

}  // namespace editor
