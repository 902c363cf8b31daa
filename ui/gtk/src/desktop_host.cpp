#include "desktop_host.hpp"

#include <nlohmann/json.hpp>

#include "about_logo.hpp"
#include "menu_events.hpp"
#include "reply_text.hpp"

namespace ui {

namespace {

// X reports the Super key as its own modifier, which WebKitGTK does not count as Meta; Chromium
// does. Marking Meta wherever Super is held makes "Ctrl or Meta" shortcuts (and pointer gestures
// with a modifier) the same in both engines. Runs before the view's own handlers see the event.
gboolean count_super_as_meta(GtkWidget*, GdkEvent* event, gpointer) {
  guint* state = nullptr;
  switch (event->type) {
    case GDK_KEY_PRESS:
    case GDK_KEY_RELEASE:
      state = &event->key.state;
      break;
    case GDK_BUTTON_PRESS:
    case GDK_2BUTTON_PRESS:
    case GDK_3BUTTON_PRESS:
    case GDK_BUTTON_RELEASE:
      state = &event->button.state;
      break;
    case GDK_MOTION_NOTIFY:
      state = &event->motion.state;
      break;
    case GDK_SCROLL:
      state = &event->scroll.state;
      break;
    default:
      return FALSE;
  }
  auto with_virtual = static_cast<GdkModifierType>(*state);
  gdk_keymap_add_virtual_modifiers(gdk_keymap_get_for_display(gdk_display_get_default()),
                                   &with_virtual);
  if (with_virtual & GDK_SUPER_MASK) *state |= GDK_META_MASK;
  return FALSE;
}

bool is_connect(const std::string& message_json) {
  const nlohmann::json message = nlohmann::json::parse(message_json, nullptr, false);
  return message.is_object() && message.value("type", "") == "connect";
}

}  // namespace

DesktopHost::DesktopHost(const WindowConfig& window, const MenuBar& menu, Session& session,
                         SiteDirs site, std::function<void()> on_quit)
    : session_(session),
      on_quit_(std::move(on_quit)),
      site_(site),
      scheme_(std::move(site), [this](std::string message, std::function<void(std::string)> reply) {
        on_page_message(std::move(message), std::move(reply));
      }) {
  actions_.on_item = [this](const std::string& id) {
    gate_.run_or_defer(
        [this, id] { session_.run_guarded([&] { dispatch_menu_event(MenuEvent{id}); }); });
  };
  actions_.on_about = [this](const AboutMetadata& metadata) { show_about(metadata); };
  actions_.on_quit = [this] { on_quit_(); };

  session_.set_batch_sink([this](std::string batch) { push_batch(std::move(batch)); });
  session_.set_waker([this] { wake(); });

  // Ephemeral: the program keeps nothing of its own on disk.
  context_ = webkit_web_context_new_ephemeral();
  scheme_.register_on(context_);
  web_view_ = WEBKIT_WEB_VIEW(webkit_web_view_new_with_context(context_));
  // Paints only what changed, on the CPU. The default composites every frame with GL, which
  // without a GPU (a software GL such as llvmpipe) costs several times what a card drag's
  // small repaint does; the page has nothing that needs compositing.
  webkit_settings_set_hardware_acceleration_policy(webkit_web_view_get_settings(web_view_),
                                                   WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  g_signal_connect(web_view_, "decide-policy", G_CALLBACK(on_decide_policy), nullptr);
  g_signal_connect(web_view_, "load-changed", G_CALLBACK(on_load_changed), this);
  for (const char* signal : {"key-press-event", "key-release-event", "button-press-event",
                             "button-release-event", "motion-notify-event", "scroll-event"}) {
    g_signal_connect(web_view_, signal, G_CALLBACK(count_super_as_meta), nullptr);
  }
  input_order_ = std::make_unique<InputOrder>(web_view_);
  // A file dropped on the view would navigate to it.
  gtk_drag_dest_unset(GTK_WIDGET(web_view_));

  window_ = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
  gtk_window_set_title(window_, window.title.c_str());
  gtk_window_set_keep_above(window_, window.kept_above);
  g_signal_connect(window_, "delete-event", G_CALLBACK(on_delete), this);

  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  menu_bar_ = build_native_menu_bar(menu, actions_);
  if (menu_bar_) gtk_box_pack_start(GTK_BOX(box), menu_bar_, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(box), GTK_WIDGET(web_view_), TRUE, TRUE, 0);
  gtk_container_add(GTK_CONTAINER(window_), box);
  // The inner size is the web view's: the menu bar comes on top of it, measured with its items
  // shown (hidden ones take no room).
  gtk_widget_show_all(box);
  int menu_height = 0;
  if (menu_bar_) gtk_widget_get_preferred_height(menu_bar_, nullptr, &menu_height);
  gtk_window_set_default_size(window_, window.width, window.height + menu_height);
  gtk_widget_show_all(GTK_WIDGET(window_));
  gtk_widget_grab_focus(GTK_WIDGET(web_view_));

  webkit_web_view_load_uri(web_view_, app_start_uri);
}

DesktopHost::~DesktopHost() {
  alive_.reset();
  // The session may outlive the window (and serve another): it must not call into this one.
  session_.set_batch_sink(nullptr);
  session_.set_waker(nullptr);
  if (idle_source_ != 0) g_source_remove(idle_source_);
  if (about_) gtk_widget_destroy(about_);
  input_order_.reset();
  gtk_widget_destroy(GTK_WIDGET(window_));
  g_object_unref(context_);
}

void DesktopHost::on_page_message(std::string message_json,
                                  std::function<void(std::string)> reply) {
  if (is_connect(message_json)) {
    page_ready_ = true;
    unconfirmed_.clear();  // the connect's reset replaces them
    input_order_->start_page();
  }
  std::weak_ptr<bool> alive = alive_;
  auto answer = [this, alive, reply = std::move(reply)](std::string text) {
    if (alive.expired()) return;
    reply(with_unconfirmed(std::move(text)));
  };
  // Straight in even while program code runs: the session holds such events itself.
  gate_.run_now([&] { session_.handle_message(std::move(message_json), std::move(answer)); });
}

std::string DesktopHost::with_unconfirmed(std::string reply) const {
  if (unconfirmed_.empty()) return reply;
  // A pushed script may still be on its way while the page waits for this reply: the reply
  // brings those batches too, in front, so the page is whole when its listener returns (it
  // skips the ones it already has).
  std::string earlier;
  for (const Pushed& pushed : unconfirmed_) {
    if (!earlier.empty()) earlier += ',';
    earlier += pushed.batch;
  }
  return with_batches_in_front(std::move(reply), earlier);
}

namespace {

struct PushDone {
  std::weak_ptr<bool> alive;
  DesktopHost* host;
  std::uint64_t serial;
};

}  // namespace

void DesktopHost::push_batch(std::string batch_json) {
  if (!page_ready_) return;  // the page's connect brings a reset that replaces it
  // A batch is JSON whose strings escape every line end and control character, so as the
  // argument of a call it is a literal that the engine reads as data, never as code.
  std::string script;
  script.reserve(batch_json.size() + 24);
  script += "window.__ui.receive(";
  script += batch_json;
  script += ')';
  const std::uint64_t serial = ++push_serial_;
  unconfirmed_.push_back({serial, std::move(batch_json)});
  webkit_web_view_evaluate_javascript(
      web_view_, script.c_str(), static_cast<gssize>(script.size()), nullptr, nullptr, nullptr,
      [](GObject* view, GAsyncResult* result, gpointer data) {
        std::unique_ptr<PushDone> done(static_cast<PushDone*>(data));
        GError* error = nullptr;
        JSCValue* value =
            webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error);
        if (value) g_object_unref(value);
        g_clear_error(&error);
        if (!done->alive.expired()) done->host->confirm_pushes_up_to(done->serial);
      },
      new PushDone{alive_, this, serial});
}

void DesktopHost::confirm_pushes_up_to(std::uint64_t serial) {
  while (!unconfirmed_.empty() && unconfirmed_.front().serial <= serial) unconfirmed_.pop_front();
}

void DesktopHost::wake() {
  if (idle_source_ == 0) idle_source_ = g_idle_add(&DesktopHost::on_idle, this);
}

gboolean DesktopHost::on_idle(gpointer data) {
  auto* self = static_cast<DesktopHost*>(data);
  self->idle_source_ = 0;
  if (!self->run_queued_) {
    self->run_queued_ = true;
    self->gate_.run_or_defer([self] {
      self->run_queued_ = false;
      self->session_.run_pending();
    });
  }
  return G_SOURCE_REMOVE;
}

void DesktopHost::show_about(const AboutMetadata& metadata) {
  if (!about_) {
    about_ = gtk_about_dialog_new();
    gtk_window_set_transient_for(GTK_WINDOW(about_), window_);
    gtk_window_set_modal(GTK_WINDOW(about_), TRUE);
    g_signal_connect(about_, "response", G_CALLBACK(gtk_widget_hide), nullptr);
    g_signal_connect(about_, "delete-event", G_CALLBACK(gtk_widget_hide_on_delete), nullptr);
  }
  GtkAboutDialog* about = GTK_ABOUT_DIALOG(about_);
  gtk_about_dialog_set_program_name(about, metadata.name.c_str());
  gtk_about_dialog_set_version(about, metadata.version.c_str());
  gtk_about_dialog_set_copyright(about, metadata.copyright.c_str());
  set_about_logo(about, site_, metadata.logo);
  gtk_window_present(GTK_WINDOW(about_));
}

gboolean DesktopHost::on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                                       WebKitPolicyDecisionType type, gpointer) {
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  // No new windows, and no leaving the app.
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION || !uri || !is_app_uri(uri)) {
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  return FALSE;
}

void DesktopHost::on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
  if (event != WEBKIT_LOAD_STARTED) return;
  auto* self = static_cast<DesktopHost*>(data);
  self->page_ready_ = false;
  self->input_order_->stop_page();
}

gboolean DesktopHost::on_delete(GtkWidget*, GdkEvent*, gpointer data) {
  static_cast<DesktopHost*>(data)->on_quit_();
  return TRUE;  // the window goes with the host
}

}  // namespace ui
