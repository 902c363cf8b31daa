#pragma once
// Which mounted child each child of a new render continues: by key for keyed children, by
// place for the others; and which of the continued ones must move in the DOM.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "node.hpp"

namespace ui::detail {

// A new child that continues no mounted one.
inline constexpr std::size_t kNewChild = SIZE_MAX;

using Children = std::vector<std::unique_ptr<Node>>;

// Whether `next` can be folded into `old` (both holes, or the same kind of node).
bool compatible(const Node* old, const Node* next);

// Every new child continues the mounted child at its own index.
bool all_in_place(const Children& old, const Children& next);

// Per new child, the index of the mounted child it continues, or kNewChild. Each mounted
// child is continued at most once; with duplicate keys the first one is.
std::vector<std::size_t> match_children(const Children& old, const Children& next);

// Per new child, whether its continued DOM nodes must move: all but one longest run of
// children whose old indexes rise stay where they are.
std::vector<bool> moved_children(const Children& old, const std::vector<std::size_t>& source);

}  // namespace ui::detail
