#pragma once
// Waiting on the GTK main loop, and looking into the page and the menus.

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <chrono>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace ui::testing {

// Runs the main loop until `done` holds or `limit` passes; returns whether it held.
bool spin_until(const std::function<bool()>& done,
                std::chrono::milliseconds limit = std::chrono::seconds(60));

// Runs the main loop for `span` (for checking that something does not happen).
void spin_for(std::chrono::milliseconds span);

// Evaluates `script` in the page and returns its value as JSON (null on an error).
nlohmann::json evaluate(WebKitWebView* view, const std::string& script);

// The menu item labelled `label` anywhere below `container` (submenus included), or null.
GtkWidget* find_menu_item(GtkWidget* container, const std::string& label);

// The first toplevel window of this type that is shown, or null.
GtkWidget* find_shown_toplevel(GType type);

}  // namespace ui::testing
