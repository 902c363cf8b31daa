#pragma once
// What the canvas keeps for its whole life besides its cells: the parent's graph handler and
// the handles that let unchanged cards and menus skip their renders.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "callback.hpp"
#include "canvas_cells.hpp"
#include "components/node/node_props.hpp"
#include "graph/card_list.hpp"
#include "graph/node_kind.hpp"

namespace editor {

// What a card keeps from one render to the next: its handlers, made once.
struct CardEntry {
  std::shared_ptr<const NodeHandlers> handles;
};

// The menus' handlers, made once.
struct MenuHandles {
  ui::Callback<double, double> canvas_paste;
  ui::Callback<NodeKind> canvas_create;
  ui::Callback<> canvas_close;
  ui::Callback<double, double> node_paste;
  ui::Callback<> node_copy;
  ui::Callback<> node_delete;
  ui::Callback<> node_close;
  ui::Callback<> port_clear;
  ui::Callback<> port_close;
};

struct CanvasContext {
  CanvasCells cells;
  ui::Callback<CardList> on_graph_changed;
  std::unordered_map<std::uint64_t, CardEntry> cards;  // by graph id; cleared on rebuild
  MenuHandles menus;
  bool menus_made = false;
};

}  // namespace editor
