#pragma once
// Reading an event message from the page. The page is not trusted to send well-formed
// fields: anything missing or of the wrong type reads as absent.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

#include "event.hpp"

namespace ui::detail {

struct EventMessage {
  std::int64_t target = 0;
  Event event;
};

std::optional<EventMessage> read_event_message(const nlohmann::json& message);

}  // namespace ui::detail
