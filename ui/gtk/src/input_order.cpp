#include "input_order.hpp"

#include <algorithm>
#include <string>
#include <string_view>

namespace ui {

namespace {

// A page that reports no key for this long while a press waits is taken to have lost them
// (a key WebKit kept to itself): the press goes on rather than never.
constexpr guint give_up_ms = 1000;

constexpr const char* watched_signals[] = {"key-press-event",     "key-release-event",
                                           "button-press-event",  "button-release-event",
                                           "motion-notify-event", "scroll-event"};

bool is_key(const GdkEvent* event) {
  return event->type == GDK_KEY_PRESS || event->type == GDK_KEY_RELEASE;
}

bool is_press(const GdkEvent* event) {
  return event->type == GDK_BUTTON_PRESS || event->type == GDK_2BUTTON_PRESS ||
         event->type == GDK_3BUTTON_PRESS;
}

// WebKit hands a key press that the page left alone back to GTK, from a main-loop source of its
// own: only keys that come from the display's event queue are new ones.
bool from_display() {
  GSource* source = g_main_current_source();
  const char* name = source ? g_source_get_name(source) : nullptr;
  return name != nullptr && std::string_view(name).starts_with("GDK");
}

}  // namespace

InputOrder::InputOrder(WebKitWebView* view)
    : view_(view),
      content_(WEBKIT_USER_CONTENT_MANAGER(
          g_object_ref(webkit_web_view_get_user_content_manager(view)))) {
  for (const char* signal : watched_signals) {
    g_signal_connect(view_, signal, G_CALLBACK(on_input), this);
  }
  const std::string detailed = std::string("script-message-received::") + keys_seen_message;
  keys_seen_handler_ = g_signal_connect(content_, detailed.c_str(), G_CALLBACK(on_keys_seen), this);
  webkit_user_content_manager_register_script_message_handler(content_, keys_seen_message);
}

InputOrder::~InputOrder() {
  if (give_up_ != 0) g_source_remove(give_up_);
  webkit_user_content_manager_unregister_script_message_handler(content_, keys_seen_message);
  g_signal_handler_disconnect(content_, keys_seen_handler_);
  g_object_unref(content_);
  g_signal_handlers_disconnect_by_data(view_, this);
  drop_held();
}

void InputOrder::start_page() {
  // What was held belongs to the page that went away; let it through to the new one.
  page_ = false;
  release();
  page_ = true;
  keys_given_ = 0;
  keys_seen_ = 0;
}

void InputOrder::stop_page() {
  page_ = false;
  release();
}

gboolean InputOrder::on_input(GtkWidget*, GdkEvent* event, gpointer self) {
  return static_cast<InputOrder*>(self)->take(event) ? TRUE : FALSE;
}

// Returns whether the event is held (kept from WebKit for now).
bool InputOrder::take(GdkEvent* event) {
  if (replaying_) {
    if (is_key(event)) ++keys_given_;
    return false;
  }
  // WebKit expects its hand-back to pass at once.
  if (is_key(event) && !from_display()) return false;
  const bool owed = page_ && keys_seen_ < keys_given_;
  if (held_.empty() && !(is_press(event) && owed)) {
    if (is_key(event)) ++keys_given_;
    return false;
  }
  held_.push_back(gdk_event_copy(event));
  if (held_.size() == 1) restart_give_up();
  return true;
}

void InputOrder::on_keys_seen(WebKitUserContentManager*, WebKitJavascriptResult* result,
                              gpointer data) {
  auto* self = static_cast<InputOrder*>(data);
  JSCValue* value = webkit_javascript_result_get_js_value(result);
  if (!jsc_value_is_number(value)) return;
  const double seen = jsc_value_to_double(value);
  if (seen < 0) return;
  self->keys_seen_ = std::max(self->keys_seen_, static_cast<std::uint64_t>(seen));
  if (self->held_.empty()) return;
  self->restart_give_up();
  self->release();
}

// Hands held events to the view in order, up to a press that still has keys before it.
void InputOrder::release() {
  while (!held_.empty()) {
    GdkEvent* next = held_.front();
    if (page_ && is_press(next) && keys_seen_ < keys_given_) {
      if (give_up_ == 0) restart_give_up();
      return;
    }
    held_.pop_front();
    replaying_ = true;
    gtk_widget_event(GTK_WIDGET(view_), next);
    replaying_ = false;
    gdk_event_free(next);
  }
  if (give_up_ != 0) {
    g_source_remove(give_up_);
    give_up_ = 0;
  }
}

void InputOrder::restart_give_up() {
  if (give_up_ != 0) g_source_remove(give_up_);
  give_up_ = g_timeout_add(give_up_ms, &InputOrder::on_give_up, this);
}

gboolean InputOrder::on_give_up(gpointer data) {
  auto* self = static_cast<InputOrder*>(data);
  self->give_up_ = 0;
  self->keys_seen_ = self->keys_given_;
  self->release();
  return G_SOURCE_REMOVE;
}

void InputOrder::drop_held() {
  for (GdkEvent* event : held_) gdk_event_free(event);
  held_.clear();
}

}  // namespace ui
