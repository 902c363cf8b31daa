#pragma once
// Builds GTK menus from the menu model.

#include <gtk/gtk.h>

#include <functional>
#include <string>

#include "menu.hpp"

namespace ui {

struct NativeMenuActions {
  std::function<void(const std::string& item_id)> on_item;
  std::function<void(const AboutMetadata&)> on_about;
  std::function<void()> on_quit;
};

// A GtkMenuBar (floating) holding `menu`'s submenus, or null when it has none. `actions`
// must outlive the widgets.
GtkWidget* build_native_menu_bar(const MenuBar& menu, const NativeMenuActions& actions);

}  // namespace ui
