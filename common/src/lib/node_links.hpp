#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <variant>

#include "dialog_resource.hpp"

namespace common {

// The node-level `next`; always absent for Choose, which links through its choices.
std::optional<std::int64_t> node_next(const DialogNodeData& body);

// Calls `visit(index, next)` for every outgoing `next` of a body: each choice's in choice order
// for Choose (absent ones too, so that the index is the choice index), else the single
// node-level one with index 0.
template <class Visit>
void for_each_link(const DialogNodeData& body, Visit&& visit) {
  if (const auto* choose = std::get_if<Choose>(&body)) {
    for (std::size_t i = 0; i < choose->choose.size(); ++i) visit(i, choose->choose[i].next);
  } else {
    visit(std::size_t{0}, node_next(body));
  }
}

}  // namespace common
