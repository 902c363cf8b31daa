/*
 * Turns one JSON message from the page into a target id and an Event. The message is rejected only
 * when its type or its target is unusable. The three local readers give a default (0, false or an
 * empty string) for any field that is absent or of another JSON type, so every other field always
 * gets a value.
 */
#include "event_message.hpp"

namespace ui::detail {
namespace {

using nlohmann::json;

double number(const json& message, const char* field) {
  auto it = message.find(field);
  return it != message.end() && it->is_number() ? it->get<double>() : 0.0;
}

bool flag(const json& message, const char* field) {
  auto it = message.find(field);
  return it != message.end() && it->is_boolean() && it->get<bool>();
}

std::string text(const json& message, const char* field) {
  auto it = message.find(field);
  return it != message.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

std::optional<EventMessage> read_event_message(const json& message) {
  // Returns nothing for a non-object, for a type that is not a string or not one of the known
  // names, or for a target that is not an integer. For example, a target of 3.5 fails here.
  if (!message.is_object()) return std::nullopt;
  auto type = message.find("type");
  if (type == message.end() || !type->is_string()) return std::nullopt;
  auto event_type = event_type_from_name(type->get<std::string>());
  if (!event_type) return std::nullopt;
  auto target = message.find("target");
  if (target == message.end() || !target->is_number_integer()) return std::nullopt;

  EventMessage result;
  result.target = target->get<std::int64_t>();
  Event& event = result.event;
  event.type = *event_type;
  event.client_x = number(message, "clientX");
  event.client_y = number(message, "clientY");
  const double button = number(message, "button");
  // A button outside 0..32 reads as 0, and a fractional button is truncated, so 1.7 becomes 1.
  event.button = button >= 0 && button <= 32 ? static_cast<int>(button) : 0;
  event.delta_y = number(message, "deltaY");
  event.key = text(message, "key");
  event.modifiers = {flag(message, "ctrlKey"), flag(message, "metaKey"), flag(message, "shiftKey"),
                     flag(message, "altKey")};
  event.value = text(message, "value");
  auto width = message.find("width");
  auto height = message.find("height");
  // border_box stays empty unless the event is a resize and both sizes are numbers, so a message
  // with a width but no height leaves it absent.
  if (event.type == EventType::resize && width != message.end() && width->is_number() &&
      height != message.end() && height->is_number()) {
    event.border_box = Size{width->get<double>(), height->get<double>()};
  }
  return result;
}

}  // namespace ui::detail
