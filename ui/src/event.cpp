/*
 * Maps each event type to its DOM name by the enum's position in a table, finds a type from a name
 * by linear search, and tells a character key from a named key by counting UTF-8 code points.
 */
#include "event.hpp"

#include <array>

namespace ui {
namespace {

// The order must match the EventType enumerators: entry i is the name of the type whose underlying
// value is i.
constexpr std::array<std::string_view, kEventTypeCount> kNames = {
    "mousedown", "mouseup", "mousemove", "click",   "contextmenu", "wheel",
    "keydown",   "input",   "resize",    "focusin", "dragstart",
};

}  // namespace

std::string_view event_type_name(EventType type) {
  return kNames[static_cast<std::size_t>(type)];
}

std::optional<EventType> event_type_from_name(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<EventType>(i);
  }
  return std::nullopt;
}

bool Event::key_is_character() const {
  if (key.empty()) return false;
  // Count UTF-8 lead bytes: continuation bytes look like 10xxxxxx.
  std::size_t code_points = 0;
  for (unsigned char c : key) {
    // A byte counts unless it is a continuation byte. For example, "é" (bytes C3 A9) counts only
    // C3, giving 1, while "Delete" gives 6.
    if ((c & 0xC0) != 0x80) ++code_points;
  }
  return code_points == 1;
}

}  // namespace ui
