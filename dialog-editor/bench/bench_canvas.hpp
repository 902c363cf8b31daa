#pragma once
// The canvas as the benchmarks run it: under a root that holds its props the way App does, on
// a resource of linked cards.

#include <cstdint>
#include <optional>
#include <vector>

#include "dialog_resource.hpp"
#include "graph/card_list.hpp"
#include "signal.hpp"
#include "ui.hpp"

namespace bench {

struct BenchRoot {
  ui::Signal<std::optional<common::DialogResource>> resource;
  ui::Signal<std::uint64_t> version;
  editor::CardList graph;  // as the parent keeps it
};

struct RootProps {
  BenchRoot* root = nullptr;
  bool operator==(const RootProps&) const = default;
};

// The editor's head links and the canvas; keeps every reported graph in `root->graph`.
ui::Element Root(const RootProps& props);

// A chain of Say cards in rows of 40, every fifth a Choose card whose choices link on and back.
common::DialogResource linked_resource(int cards);

}  // namespace bench
