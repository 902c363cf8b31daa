#pragma once
// The canvas: the working graph, the view over it and every edit of it.

#include <cstdint>
#include <optional>
#include <tuple>
#include <vector>

#include "callback.hpp"
#include "dialog_resource.hpp"
#include "element.hpp"
#include "graph/card_list.hpp"

namespace editor {

struct CanvasProps {
  std::optional<common::DialogResource> resource;
  ui::Callback<CardList> on_graph_changed;
  std::uint64_t version = 0;

  // Only a new version replaces the props (and so rebuilds the graph).
  bool operator==(const CanvasProps& other) const { return version == other.version; }
  auto callbacks() const { return std::tie(on_graph_changed); }
};

ui::Element Canvas(const CanvasProps& props);

}  // namespace editor
