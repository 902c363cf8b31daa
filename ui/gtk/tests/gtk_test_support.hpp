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

// Runs xdotool with these arguments (real X input through XTEST); returns whether it succeeded.
bool xdotool(const std::string& arguments);

// Gives `window` the X input focus, as a window manager would on a click (the test's X
// server runs none), and waits until GTK sees it active. Keys typed with xdotool go there.
bool focus_window(GtkWindow* window);

struct PagePoint {
  double x = 0;  // CSS pixels in the page's visible area
  double y = 0;
};

// Moves the X pointer to the middle of the first page element that `selector` matches, without
// clicking. Returns the point in the page, or nothing when there is no such element or xdotool
// failed.
std::optional<PagePoint> point_at_in_page(GtkWindow* window, WebKitWebView* view,
                                          const std::string& selector);

// Moves the X pointer to the middle of the first page element that `selector` matches and
// clicks `button` there (1 left, 3 right), as a user would. Returns the point in the page,
// or nothing when there is no such element or xdotool failed.
std::optional<PagePoint> click_in_page(GtkWindow* window, WebKitWebView* view,
                                       const std::string& selector, int button = 1);

}  // namespace ui::testing
