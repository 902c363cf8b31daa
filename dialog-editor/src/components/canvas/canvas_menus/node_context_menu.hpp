#pragma once
// The menu of a card: paste, copy and delete. The Enter card can be neither copied nor deleted.

#include "callback.hpp"
#include "element.hpp"

namespace editor {

struct NodeContextMenuProps {
  double x = 0.0;  // client pixels of the right-click
  double y = 0.0;
  ui::Callback<double, double> on_paste;  // called with (x, y)
  ui::Callback<> on_copy;
  ui::Callback<> on_delete;
  ui::Callback<> on_close;
  bool is_enter = false;
  bool can_paste = false;

  bool operator==(const NodeContextMenuProps&) const = default;
};

ui::Element NodeContextMenu(const NodeContextMenuProps& props);

}  // namespace editor
