#pragma once

#include <cstdint>

#include "canvas_context.hpp"

namespace editor {

// The 15 handlers of card `id`; each acts through the canvas's cells when called, so they
// never need replacing while the card lives.
NodeHandlers make_card_handles(CanvasContext& canvas, std::uint64_t id);

}  // namespace editor
