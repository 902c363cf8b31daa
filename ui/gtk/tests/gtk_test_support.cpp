/*
 * Test helpers that drive the GTK main loop and the page from the test's own thread. spin_until
 * iterates the default main context until a condition holds or a deadline passes. evaluate,
 * focus_window and pointer_to build on it to wait for script results, window focus and widget
 * mapping. find_menu_item and find_shown_toplevel search the widgets, and pointer_to turns an
 * element's centre in the page into screen coordinates and runs xdotool there.
 */
#include "gtk_test_support.hpp"

#include <cmath>

namespace ui::testing {

bool spin_until(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // A ticking source so that the blocking iteration below wakes up to look again.
  const guint tick = g_timeout_add(
      10, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
  // The condition is checked once before any iteration, so one that already holds returns without
  // running the loop.
  bool held = done();
  while (!held && std::chrono::steady_clock::now() < deadline) {
    // This blocks until some source is ready. The 10 ms tick makes it return at least that often,
    // so the condition and the deadline are rechecked even when nothing else happens.
    g_main_context_iteration(nullptr, TRUE);
    held = done();
  }
  g_source_remove(tick);
  return held;
}

void spin_for(std::chrono::milliseconds span) {
  const auto end = std::chrono::steady_clock::now() + span;
  // The limit is twice the span, so the deadline inside spin_until is not reached before `end`: a
  // 50 ms span gets a 100 ms limit.
  spin_until([&] { return std::chrono::steady_clock::now() >= end; }, span * 2);
}

nlohmann::json evaluate(WebKitWebView* view, const std::string& script) {
  struct Outcome {
    bool done = false;
    nlohmann::json value;
  } outcome;
  // The callback writes into `outcome` on this frame, so evaluate spins until done is set before
  // it returns.
  webkit_web_view_evaluate_javascript(
      view, script.c_str(), -1, nullptr, nullptr, nullptr,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        auto* out = static_cast<Outcome*>(data);
        // done is set before anything else, so a failed script also ends the wait, and the value
        // stays null.
        out->done = true;
        GError* error = nullptr;
        JSCValue* value =
            webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error);
        if (!value) {
          g_printerr("script failed: %s\n", error ? error->message : "?");
          g_clear_error(&error);
          return;
        }
        // An undefined result gives a null json. JSON text that does not parse gives a discarded
        // value, because parse is called with exceptions turned off.
        if (!jsc_value_is_undefined(value)) {
          gchar* json = jsc_value_to_json(value, 0);
          if (json) out->value = nlohmann::json::parse(json, nullptr, false);
          g_free(json);
        }
        g_object_unref(value);
      },
      &outcome);
  spin_until([&] { return outcome.done; });
  return outcome.value;
}

GtkWidget* find_menu_item(GtkWidget* container, const std::string& label) {
  if (!GTK_IS_CONTAINER(container)) return nullptr;
  GList* children = gtk_container_get_children(GTK_CONTAINER(container));
  GtkWidget* found = nullptr;
  // Depth first: a label match on an item wins over its own submenu, and the loop stops at the
  // first match, so among duplicate labels the earliest in child order is returned.
  for (GList* at = children; at && !found; at = at->next) {
    GtkWidget* child = GTK_WIDGET(at->data);
    if (GTK_IS_MENU_ITEM(child)) {
      const gchar* text = gtk_menu_item_get_label(GTK_MENU_ITEM(child));
      if (text && label == text) {
        found = child;
      } else if (GtkWidget* submenu = gtk_menu_item_get_submenu(GTK_MENU_ITEM(child))) {
        found = find_menu_item(submenu, label);
      }
    } else {
      // Containers that are not menu items, such as boxes, are searched too; a widget that is not
      // a container returns null at the top.
      found = find_menu_item(child, label);
    }
  }
  g_list_free(children);
  return found;
}

GtkWidget* find_shown_toplevel(GType type) {
  GList* windows = gtk_window_list_toplevels();
  GtkWidget* found = nullptr;
  for (GList* at = windows; at && !found; at = at->next) {
    GtkWidget* window = GTK_WIDGET(at->data);
    // Only a visible window of the given type counts, and the first such window in GTK's toplevel
    // list is returned.
    if (G_TYPE_CHECK_INSTANCE_TYPE(window, type) && gtk_widget_get_visible(window)) found = window;
  }
  g_list_free(windows);
  return found;
}

bool xdotool(const std::string& arguments) {
  const std::string command = "xdotool " + arguments;
  gint status = -1;
  GError* error = nullptr;
  if (!g_spawn_command_line_sync(command.c_str(), nullptr, nullptr, &status, &error)) {
    g_printerr("%s: %s\n", command.c_str(), error ? error->message : "?");
    g_clear_error(&error);
    return false;
  }
  // A command that spawns but then exits with a non-zero status still returns false.
  return g_spawn_check_wait_status(status, nullptr);
}

bool focus_window(GtkWindow* window) {
  gdk_window_focus(gtk_widget_get_window(GTK_WIDGET(window)), GDK_CURRENT_TIME);
  // Focus comes back asynchronously, so the result says whether the window became active within 10
  // seconds.
  return spin_until([&] { return gtk_window_is_active(window); }, std::chrono::seconds(10));
}

namespace {

// Moves the pointer over the element, then runs `then` (more xdotool arguments) in the same call.
std::optional<PagePoint> pointer_to(GtkWindow* window, WebKitWebView* view,
                                    const std::string& selector, const std::string& then) {
  // The selector is JSON-encoded into a JS string literal. The script returns null when no element
  // matches, and that makes box a non-array.
  const nlohmann::json box = evaluate(view, "(() => { const e = document.querySelector(" +
                                                nlohmann::json(selector).dump() +
                                                "); if (!e) return null;"
                                                " const r = e.getBoundingClientRect();"
                                                " return [r.left + r.width / 2,"
                                                " r.top + r.height / 2]; })()");
  if (!box.is_array()) return std::nullopt;
  const PagePoint point{box[0].get<double>(), box[1].get<double>()};

  // From page coordinates to the screen: the view's place in the window, the window's on it.
  GtkWidget* widget = GTK_WIDGET(view);
  if (!spin_until([&] { return gtk_widget_get_mapped(widget); })) return std::nullopt;
  int in_window_x = 0, in_window_y = 0, origin_x = 0, origin_y = 0;
  if (!gtk_widget_translate_coordinates(widget, GTK_WIDGET(window), 0, 0, &in_window_x,
                                        &in_window_y)) {
    return std::nullopt;
  }
  gdk_window_get_origin(gtk_widget_get_window(GTK_WIDGET(window)), &origin_x, &origin_y);
  // Screen x is the window's origin plus the view's offset in the window plus the rounded page x:
  // an origin of 100, an offset of 0 and a centre at 40.4 give 140.
  const long x = origin_x + in_window_x + std::lround(point.x);
  const long y = origin_y + in_window_y + std::lround(point.y);
  // A synchronous move to where the pointer already is waits for a motion that never comes.
  GdkDevice* pointer =
      gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default()));
  int pointer_x = 0, pointer_y = 0;
  gdk_device_get_position(pointer, nullptr, &pointer_x, &pointer_y);
  const std::string move =
      pointer_x == x && pointer_y == y
          ? std::string()
          : "mousemove --sync " + std::to_string(x) + " " + std::to_string(y) + " ";
  // With neither a move nor a follow-up command, xdotool is not run at all and the point is
  // returned as it is.
  if (move.empty() && then.empty()) return point;
  if (!xdotool(move + then)) return std::nullopt;
  return point;
}

}  // namespace

std::optional<PagePoint> point_at_in_page(GtkWindow* window, WebKitWebView* view,
                                          const std::string& selector) {
  return pointer_to(window, view, selector, "");
}

std::optional<PagePoint> click_in_page(GtkWindow* window, WebKitWebView* view,
                                       const std::string& selector, int button) {
  return pointer_to(window, view, selector, "click " + std::to_string(button));
}

}  // namespace ui::testing
