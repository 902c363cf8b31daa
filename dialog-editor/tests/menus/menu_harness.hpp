/*
 * Wires each context menu to a shared EventTrail for the tests. The props builders fill in fixed
 * positions and callbacks that add one entry per call. MenuPage bundles those props with the
 * trail. menu_page mounts the menu inside outside(), so events that escape the menu land on the
 * same trail after the callback's entries.
 */
#pragma once
// The three menus mounted inside an element that notes what escapes them, with their
// callbacks noting each call on the same trail.

#include <string>

#include "component.hpp"
#include "components/canvas/canvas_menus/canvas_context_menu.hpp"
#include "components/canvas/canvas_menus/node_context_menu.hpp"
#include "components/canvas/canvas_menus/port_context_menu.hpp"
#include "node/event_trail.hpp"

namespace editor::testing {

// Coordinates go through num, so the tests expect 120 and 45.5 with no padded decimals.
inline ui::Callback<double, double> note_paste(const Trail& t) {
  return [t](double x, double y) { t->add("on_paste(" + num(x) + ", " + num(y) + ")"); };
}

inline ui::Callback<> note(const Trail& t, std::string name) {
  return [t, name] { t->add(name + "()"); };
}

template <class Props>
struct MenuPage {
  Props menu;
  Trail trail;
  bool operator==(const MenuPage&) const = default;
};

inline NodeContextMenuProps node_menu_props(const Trail& t, bool is_enter, bool can_paste) {
  return {.x = 120,
          .y = 45.5,
          .on_paste = note_paste(t),
          .on_copy = note(t, "on_copy"),
          .on_delete = note(t, "on_delete"),
          .on_close = note(t, "on_close"),
          .is_enter = is_enter,
          .can_paste = can_paste};
}

inline CanvasContextMenuProps canvas_menu_props(const Trail& t, bool can_paste) {
  return {
      .on_paste = note_paste(t),
      .on_create =
          [t](NodeKind kind) { t->add("on_create(" + std::string(node_kind_name(kind)) + ")"); },
      .on_close = note(t, "on_close"),
      .x = 10.25,
      .y = 300,
      .can_paste = can_paste};
}

// port is set to 2, but on_clear takes no argument, so the port never shows in the trail.
inline PortContextMenuProps port_menu_props(const Trail& t, PortKind kind) {
  return {.on_clear = note(t, "on_clear"),
          .on_close = note(t, "on_close"),
          .x = 7,
          .y = 8,
          .port = 2,
          .kind = kind};
}

template <class Props, ui::Element (*Menu)(const Props&)>
ui::Element menu_page(const MenuPage<Props>& page) {
  return outside(page.trail, ui::component(Menu, page.menu));
}

}  // namespace editor::testing
