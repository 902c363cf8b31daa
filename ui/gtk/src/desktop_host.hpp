#pragma once
// The desktop window: the native menu bar over a web view that shows the page, wired to a
// session. Everything runs on the GTK main thread.

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "app_scheme.hpp"
#include "input_order.hpp"
#include "menu.hpp"
#include "native_menu_bar.hpp"
#include "serial_gate.hpp"
#include "session.hpp"
#include "site_files.hpp"
#include "window_config.hpp"

namespace ui {

class DesktopHost {
 public:
  // Shows the window and starts loading the page. `on_quit` runs when the user asks to end
  // the program (the quit item, the window's close button).
  DesktopHost(const WindowConfig& window, const MenuBar& menu, Session& session, SiteDirs site,
              std::function<void()> on_quit);
  ~DesktopHost();
  DesktopHost(const DesktopHost&) = delete;
  DesktopHost& operator=(const DesktopHost&) = delete;

  GtkWindow* window() const { return window_; }
  WebKitWebView* web_view() const { return web_view_; }
  GtkWidget* menu_bar() const { return menu_bar_; }  // null without submenus
  const InputOrder& input_order() const { return *input_order_; }

 private:
  void on_page_message(std::string message_json, std::function<void(std::string)> reply);
  void push_batch(std::string batch_json);
  void confirm_pushes_up_to(std::uint64_t serial);
  std::string with_unconfirmed(std::string reply) const;
  void wake();
  void show_about(const AboutMetadata& metadata);

  static gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                                   WebKitPolicyDecisionType type, gpointer);
  static void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer self);
  static gboolean on_delete(GtkWidget*, GdkEvent*, gpointer self);
  static gboolean on_idle(gpointer self);

  Session& session_;
  std::function<void()> on_quit_;
  SiteDirs site_;
  AppScheme scheme_;
  NativeMenuActions actions_;
  SerialGate gate_;
  WebKitWebContext* context_ = nullptr;
  GtkWindow* window_ = nullptr;
  WebKitWebView* web_view_ = nullptr;
  GtkWidget* menu_bar_ = nullptr;
  GtkWidget* about_ = nullptr;
  std::unique_ptr<InputOrder> input_order_;
  // Batches go to the page only once it has said that it is listening.
  bool page_ready_ = false;
  guint idle_source_ = 0;
  bool run_queued_ = false;
  // Batches pushed by script whose script has not been seen to finish.
  struct Pushed {
    std::uint64_t serial;
    std::string batch;
  };
  std::deque<Pushed> unconfirmed_;
  std::uint64_t push_serial_ = 0;
  // Callbacks that outlive the host (a held reply, a script's completion) check this.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ui
