#pragma once
// The menu of the empty canvas: paste the copied node, or create a node of a chosen kind.

#include "callback.hpp"
#include "element.hpp"
#include "graph/node_kind.hpp"

namespace editor {

struct CanvasContextMenuProps {
  ui::Callback<double, double> on_paste;  // called with (x, y)
  ui::Callback<NodeKind> on_create;
  ui::Callback<> on_close;
  double x = 0.0;  // client pixels of the right-click
  double y = 0.0;
  bool can_paste = false;

  bool operator==(const CanvasContextMenuProps&) const = default;
};

ui::Element CanvasContextMenu(const CanvasContextMenuProps& props);

}  // namespace editor
