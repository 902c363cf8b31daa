/*
 * Computes card sizes and port anchor points in graph coordinates. An explicit width or height
 * wins; otherwise the height comes from the kind, and Choose cards grow with their choice count.
 * Input ports sit left of the card at mid-height, output ports sit right of it, and each choice
 * port sits beside its own row.
 */
#include "node_geometry.hpp"

#include <variant>

namespace editor {

namespace {

constexpr double kTitleBarHeight = 34.0;
constexpr double kChoicesHeaderHeight = 40.0;
constexpr double kChoiceRowHeight = 32.0;
constexpr double kChoiceRowGap = 4.0;
constexpr double kChoiceRowPitch = kChoiceRowHeight + kChoiceRowGap;
constexpr double kAddChoiceButtonHeight = 32.0;
constexpr double kBottomPadding = 12.0;
constexpr std::size_t kMaxEditedChoices = 6;
constexpr double kPortOffset = 8.0;
constexpr double kChoicePortDrop = 16.0;

// Example: 3 choices give 3*32 + 34 + 40 + 2*4 + 32 + 12 = 222. Zero or one choice counts as one
// row with no gaps, and 6 or more choices drop the add button.
double choose_height(std::size_t choices) {
  const std::size_t rows = choices >= 2 ? choices : 1;
  double height = static_cast<double>(rows) * kChoiceRowHeight;
  height += kTitleBarHeight + kChoicesHeaderHeight;
  height += choices >= 2 ? kChoiceRowGap * static_cast<double>(choices - 1) : 0.0;
  height += choices < kMaxEditedChoices ? kAddChoiceButtonHeight : 0.0;
  height += kBottomPadding;
  return height;
}

double kind_height(const GraphNode& node) {
  switch (node.kind) {
    case NodeKind::Enter:
    case NodeKind::Exit:
      return 34.0;
    case NodeKind::Choose:
      // A Choose kind whose body is not a Choose falls back to the size of zero choices.
      if (const auto* choose = std::get_if<content::Choose>(&node.content)) {
        return choose_height(choose->texts.size());
      }
      return choose_height(0);
    default:
      return 118.0;
  }
}

}  // namespace

double node_width(const GraphNode& node) {
  return node.width.value_or(kDefaultNodeWidth);
}

double node_height(const GraphNode& node) {
  if (node.height) {
    const double height = *node.height;
    // A NaN height fails the comparison, so it yields the minimum.
    return height > kMinNodeHeight ? height : kMinNodeHeight;
  }
  return kind_height(node);
}

Point input_port_anchor(const GraphNode& node) {
  return {-kPortOffset + node.x, node_height(node) * 0.5 + node.y};
}

Point output_port_anchor(const GraphNode& node) {
  return {(node_width(node) + node.x) + kPortOffset, node_height(node) * 0.5 + node.y};
}

Point choice_port_anchor(const GraphNode& node, std::size_t index) {
  // Rows start below the title bar and header, one pitch of 36 apart; for example, index 2 on a
  // card at y 0 gives 72 + 74 + 16 = 162.
  const double row_top = static_cast<double>(index) * kChoiceRowPitch +
                         ((node.y + kTitleBarHeight) + kChoicesHeaderHeight);
  return {(node_width(node) + node.x) + kPortOffset, row_top + kChoicePortDrop};
}

}  // namespace editor
