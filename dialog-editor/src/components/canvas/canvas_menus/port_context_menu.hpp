#pragma once
// The menu of a port: clears that port's connections.

#include <cstddef>

#include "callback.hpp"
#include "element.hpp"
#include "graph/node_kind.hpp"

namespace editor {

struct PortContextMenuProps {
  ui::Callback<> on_clear;
  ui::Callback<> on_close;
  double x = 0.0;  // client pixels of the right-click
  double y = 0.0;
  std::size_t port = 0;  // not shown; only part of the comparison
  PortKind kind = PortKind::Input;

  bool operator==(const PortContextMenuProps&) const = default;
};

ui::Element PortContextMenu(const PortContextMenuProps& props);

}  // namespace editor
