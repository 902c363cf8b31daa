#pragma once
// A browser event as handlers see it, with the fields the page reports.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ui {

enum class EventType : std::uint8_t {
  mouse_down,
  mouse_up,
  mouse_move,
  click,
  context_menu,
  wheel,
  key_down,
  input,
  resize,
  focus_in,    // an element inside took the focus (bubbles)
  drag_start,  // the engine starts dragging an element as HTML data
};
inline constexpr std::size_t kEventTypeCount = 11;

// The DOM name of the type ("mousedown", "contextmenu", "resize", ...).
std::string_view event_type_name(EventType type);
std::optional<EventType> event_type_from_name(std::string_view name);

struct Modifiers {
  bool ctrl = false;
  bool meta = false;
  bool shift = false;
  bool alt = false;
};

struct Size {
  double width = 0;
  double height = 0;
};

class Event {
 public:
  EventType type = EventType::click;
  double client_x = 0;  // CSS pixels from the top-left corner of the visible area
  double client_y = 0;
  int button = 0;
  double delta_y = 0;  // wheel only
  std::string key;     // key down: a character text ("a", "C") or a named key ("Delete")
  Modifiers modifiers;
  std::string value;               // input: the field's whole new value
  std::optional<Size> border_box;  // resize: absent when the page reported no size

  // Whether `key` is a character rather than a named key: exactly one code point.
  bool key_is_character() const;

  void stop_propagation() { propagation_stopped_ = true; }
  void prevent_default() { default_prevented_ = true; }
  bool propagation_stopped() const { return propagation_stopped_; }
  bool default_prevented() const { return default_prevented_; }

 private:
  bool propagation_stopped_ = false;
  bool default_prevented_ = false;
};

}  // namespace ui
