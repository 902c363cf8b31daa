#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "dialog_resource.hpp"

namespace editor {

// The node-level `next`; always absent for Choose, which links through its choices.
std::optional<std::int64_t> node_next(const common::DialogNodeData& body);

// Every outgoing `next` of a body: each choice's in choice order for Choose (absent ones too, so
// that positions are choice indices), else the single node-level one.
std::vector<std::optional<std::int64_t>> node_links(const common::DialogNodeData& body);

}  // namespace editor
