#pragma once

#include <cstdint>
#include <string>

#include "canvas.hpp"
#include "canvas_context.hpp"

namespace editor {

// "{id}:{entry_node_id}:{node count}:v{version}".
std::string rebuild_signature(const common::DialogResource& resource, std::uint64_t version);

// Rebuilds the graph when the props carry a resource whose signature differs from the last
// rebuild's; otherwise leaves everything as it is.
void apply_rebuild_rule(CanvasContext& canvas, const CanvasProps& props);

}  // namespace editor
