#pragma once
// The "app" URI scheme: app://app/ serves the page and the shipped assets, and
// app://app/ui/event takes the page's events. Every other request is refused.

#include <webkit2/webkit2.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "site_files.hpp"

namespace ui {

inline constexpr const char* app_start_uri = "app://app/";

// Whether a navigation may go to `uri`: only to the app itself.
bool is_app_uri(std::string_view uri);

using EventReceiver =
    std::function<void(std::string message_json, std::function<void(std::string)> reply)>;

class AppScheme {
 public:
  AppScheme(SiteDirs site, EventReceiver on_event);
  ~AppScheme();
  AppScheme(const AppScheme&) = delete;
  AppScheme& operator=(const AppScheme&) = delete;

  // Registers the scheme on `context` and marks it secure and CORS-enabled, which the page's
  // synchronous requests need. `this` must outlive the context.
  void register_on(WebKitWebContext* context);

 private:
  static void on_request(WebKitURISchemeRequest* request, gpointer self);
  void serve(WebKitURISchemeRequest* request);
  void take_event(WebKitURISchemeRequest* request);

  SiteDirs site_;
  EventReceiver on_event_;
  // Replies that arrive after the scheme is gone are dropped.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ui
