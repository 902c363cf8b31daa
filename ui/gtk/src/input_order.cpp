#include "input_order.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace ui {

namespace {

// How long a held event waits for a report from the page before the host asks the page itself.
// Asking never lets anything through: only the page's answers do.
constexpr guint quiet_ms = 500;

// Rounds of asking the page in which it dispatched no input at all, after which whatever it
// still owes is taken as dropped by WebKit (a key an input method kept, a press it merged).
// Each such round shows that WebKit finished the oldest event of each of its queues without
// giving it to the page: every event sent before the question is handled before it.
constexpr int silent_rounds_to_give_up = 2;

constexpr const char* watched_signals[] = {"key-press-event",     "key-release-event",
                                           "button-press-event",  "button-release-event",
                                           "motion-notify-event", "scroll-event"};

// The page's running counts, read by the host when it asks.
constexpr const char* probe_script = "window.__ui.inputSeen()";

bool is_key(const GdkEvent* event) {
  return event->type == GDK_KEY_PRESS || event->type == GDK_KEY_RELEASE;
}

bool is_press(const GdkEvent* event) {
  return event->type == GDK_BUTTON_PRESS || event->type == GDK_2BUTTON_PRESS ||
         event->type == GDK_3BUTTON_PRESS;
}

// A press the page sees as one mousedown: GDK adds a double or triple press after the plain
// one, which WebKit folds into the click count.
bool is_counted_press(const GdkEvent* event) {
  return event->type == GDK_BUTTON_PRESS && event->button.button >= 1 && event->button.button <= 3;
}

// WebKit hands a key press that the page left alone back to GTK, from a main-loop source of its
// own: only keys that come from the display's event queue are new ones.
bool from_display() {
  GSource* source = g_main_current_source();
  const char* name = source ? g_source_get_name(source) : nullptr;
  return name != nullptr && std::string_view(name).starts_with("GDK");
}

std::uint64_t count_in(JSCValue* counts, const char* name) {
  if (!jsc_value_is_object(counts)) return 0;
  JSCValue* value = jsc_value_object_get_property(counts, name);
  const double number = jsc_value_is_number(value) ? jsc_value_to_double(value) : 0;
  g_object_unref(value);
  return number > 0 ? static_cast<std::uint64_t>(number) : 0;
}

struct Probe {
  InputOrder* order;
  std::uint64_t page_serial;
};

}  // namespace

InputOrder::InputOrder(WebKitWebView* view)
    : view_(view),
      content_(WEBKIT_USER_CONTENT_MANAGER(
          g_object_ref(webkit_web_view_get_user_content_manager(view)))),
      probes_(g_cancellable_new()) {
  for (const char* signal : watched_signals) {
    g_signal_connect(view_, signal, G_CALLBACK(on_input), this);
  }
  g_signal_connect(view_, "web-process-terminated", G_CALLBACK(on_process_ended), this);
  const std::string detailed = std::string("script-message-received::") + input_seen_message;
  input_seen_handler_ =
      g_signal_connect(content_, detailed.c_str(), G_CALLBACK(on_input_seen), this);
  webkit_user_content_manager_register_script_message_handler(content_, input_seen_message);
}

InputOrder::~InputOrder() {
  g_cancellable_cancel(probes_);
  g_object_unref(probes_);
  stop_waiting();
  if (release_soon_ != 0) g_source_remove(release_soon_);
  webkit_user_content_manager_unregister_script_message_handler(content_, input_seen_message);
  g_signal_handler_disconnect(content_, input_seen_handler_);
  g_object_unref(content_);
  g_signal_handlers_disconnect_by_data(view_, this);
  drop_held();
}

void InputOrder::start_page() {
  // What was held belongs to the page that went away; let it through to the new one.
  stop_page();
  page_ = true;
  keys_ = {};
  presses_ = {};
  unseen_keys_.clear();
}

void InputOrder::stop_page() {
  page_ = false;
  ++page_serial_;
  release();
}

gboolean InputOrder::on_input(GtkWidget*, GdkEvent* event, gpointer self) {
  return static_cast<InputOrder*>(self)->take(event) ? TRUE : FALSE;
}

void InputOrder::on_process_ended(WebKitWebView*, WebKitWebProcessTerminationReason,
                                  gpointer self) {
  static_cast<InputOrder*>(self)->stop_page();
}

// Returns whether the event is held (kept from WebKit for now).
bool InputOrder::take(GdkEvent* event) {
  if (replaying_) {
    note_given(event);
    return false;
  }
  // WebKit expects its hand-back to pass at once.
  if (is_key(event) && !from_display()) {
    note_handed_back(event);
    return false;
  }
  if (held_.empty() && !blocked(event)) {
    note_given(event);
    return false;
  }
  held_.push_back(gdk_event_copy(event));
  wait_for_page();
  return true;
}

// Whether giving the event to the view now could let it overtake input the page has not seen.
bool InputOrder::blocked(const GdkEvent* event) const {
  if (!page_) return false;
  return (is_press(event) && keys_.owed() > 0) || (is_key(event) && presses_.owed() > 0);
}

void InputOrder::note_given(const GdkEvent* event) {
  if (!page_) return;
  if (is_key(event)) {
    ++keys_.given;
    unseen_keys_.push_back(
        {keys_.given, event->type, event->key.time, event->key.hardware_keycode});
  } else if (is_counted_press(event)) {
    ++presses_.given;
  }
}

// WebKit is done with a key it hands back, and so with every key given before it (it hands the
// page one key at a time), whether or not the page got to see it.
void InputOrder::note_handed_back(const GdkEvent* event) {
  for (const GivenKey& key : unseen_keys_) {
    if (key.type == event->type && key.time == event->key.time &&
        key.keycode == event->key.hardware_keycode) {
      keys_.see(key.number);
      break;
    }
  }
  // Not from inside WebKit's own handling of the key.
  if (!held_.empty() && release_soon_ == 0) {
    release_soon_ = g_idle_add_full(G_PRIORITY_HIGH, &InputOrder::on_release_soon, this, nullptr);
  }
}

gboolean InputOrder::on_release_soon(gpointer data) {
  auto* self = static_cast<InputOrder*>(data);
  self->release_soon_ = 0;
  self->release();
  return G_SOURCE_REMOVE;
}

void InputOrder::on_input_seen(WebKitUserContentManager*, WebKitJavascriptResult* result,
                               gpointer data) {
  auto* self = static_cast<InputOrder*>(data);
  self->see(webkit_javascript_result_get_js_value(result));
  if (self->held_.empty()) return;
  // The page is getting on with it: no need to ask.
  self->stop_waiting();
  self->release();
}

void InputOrder::see(JSCValue* counts) {
  if (!page_) return;
  keys_.see(count_in(counts, "keys"));
  presses_.see(count_in(counts, "presses"));
  while (!unseen_keys_.empty() && unseen_keys_.front().number <= keys_.seen) {
    unseen_keys_.pop_front();
  }
}

// Hands held events to the view in order, up to one that still has to wait.
void InputOrder::release() {
  while (!held_.empty()) {
    GdkEvent* next = held_.front();
    if (blocked(next)) {
      wait_for_page();
      return;
    }
    held_.pop_front();
    replaying_ = true;
    gtk_widget_event(GTK_WIDGET(view_), next);
    replaying_ = false;
    gdk_event_free(next);
  }
  stop_waiting();
}

void InputOrder::wait_for_page() {
  if (quiet_ != 0 || probing_) return;
  quiet_ = g_timeout_add(quiet_ms, &InputOrder::on_quiet, this);
}

void InputOrder::stop_waiting() {
  if (quiet_ != 0) g_source_remove(quiet_);
  quiet_ = 0;
  last_probe_events_.reset();
  silent_rounds_ = 0;
}

void InputOrder::take_all_as_seen() {
  keys_.seen = keys_.given;
  presses_.seen = presses_.given;
}

gboolean InputOrder::on_quiet(gpointer data) {
  auto* self = static_cast<InputOrder*>(data);
  self->quiet_ = 0;
  self->probe();
  return G_SOURCE_REMOVE;
}

// Asks the page for its counts. The question travels behind every event WebKit sent the page
// before it, so its answer also says whether the page dispatched any input meanwhile.
void InputOrder::probe() {
  probing_ = true;
  webkit_web_view_evaluate_javascript(view_, probe_script, -1, nullptr, nullptr, probes_,
                                      &InputOrder::on_probe_done, new Probe{this, page_serial_});
}

void InputOrder::on_probe_done(GObject* view, GAsyncResult* result, gpointer data) {
  const std::unique_ptr<Probe> probe(static_cast<Probe*>(data));
  GError* error = nullptr;
  JSCValue* counts =
      webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error);
  const bool cancelled =
      error != nullptr && g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
  g_clear_error(&error);
  if (!cancelled) {
    InputOrder* self = probe->order;
    self->probing_ = false;
    if (probe->page_serial == self->page_serial_) self->probed(counts);
  }
  if (counts) g_object_unref(counts);
}

void InputOrder::probed(JSCValue* counts) {
  if (held_.empty()) return;
  if (counts == nullptr) {
    // No runtime answers in this page: nothing will ever report, so nothing is owed.
    take_all_as_seen();
    release();
    return;
  }
  see(counts);
  const std::uint64_t events = count_in(counts, "events");
  silent_rounds_ = last_probe_events_ == events ? silent_rounds_ + 1 : 0;
  last_probe_events_ = events;
  if (silent_rounds_ >= silent_rounds_to_give_up) take_all_as_seen();
  release();
  // Still waiting: ask again at once; the answer comes when the page gets to it.
  if (!held_.empty()) {
    if (quiet_ != 0) g_source_remove(quiet_);
    quiet_ = 0;
    probe();
  }
}

void InputOrder::drop_held() {
  for (GdkEvent* event : held_) gdk_event_free(event);
  held_.clear();
}

}  // namespace ui
