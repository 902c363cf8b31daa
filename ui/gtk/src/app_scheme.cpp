/*
 * Serves the "app" scheme for a WebKit context by routing each request on its path. A POST to the
 * event path is read whole and handed to the event receiver. A GET of any other path is resolved
 * to a shipped file and answered with its bytes and MIME type. Every answer goes out through one
 * helper that wraps a byte string as a response. Event replies may come later, so the request is
 * kept referenced, and a reply is dropped if the scheme is gone or one was already sent.
 */
#include "app_scheme.hpp"

#include <gio/gio.h>

#include <utility>

namespace ui {

namespace {

constexpr std::string_view event_path = "/ui/event";

// Reason phrases for the statuses this file sends; any other status is called "Error".
std::string_view reason_for(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    default:
      return "Error";
  }
}

// The response gets the stream and its byte length. This function then drops its own references to
// the response, the stream and the bytes.
void finish(WebKitURISchemeRequest* request, int status, std::string_view content_type,
            const std::string& bytes) {
  GBytes* data = g_bytes_new(bytes.data(), bytes.size());
  GInputStream* stream = g_memory_input_stream_new_from_bytes(data);
  WebKitURISchemeResponse* response =
      webkit_uri_scheme_response_new(stream, static_cast<gint64>(bytes.size()));
  webkit_uri_scheme_response_set_status(response, static_cast<guint>(status),
                                        std::string(reason_for(status)).c_str());
  // WebKit takes a bare MIME type here; the page declares its charset itself.
  const std::string mime(content_type.substr(0, content_type.find(';')));
  webkit_uri_scheme_response_set_content_type(response, mime.c_str());
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
  g_bytes_unref(data);
}

std::string read_body(WebKitURISchemeRequest* request) {
  std::string body;
  GInputStream* stream = webkit_uri_scheme_request_get_http_body(request);
  if (!stream) return body;
  // Reads in 16 KiB chunks until a read returns 0 (end) or -1 (error). A request with no body
  // stream yields an empty string.
  char buffer[16 * 1024];
  gssize n;
  while ((n = g_input_stream_read(stream, buffer, sizeof buffer, nullptr, nullptr)) > 0) {
    body.append(buffer, static_cast<std::size_t>(n));
  }
  g_object_unref(stream);
  return body;
}

}  // namespace

bool is_app_uri(std::string_view uri) {
  return uri.starts_with(app_start_uri);
}

AppScheme::AppScheme(SiteDirs site, EventReceiver on_event)
    : site_(std::move(site)), on_event_(std::move(on_event)) {}

// Flips the shared flag so that replies still held by take_event find it false-owned and are
// dropped.
AppScheme::~AppScheme() {
  *alive_ = false;
}

void AppScheme::register_on(WebKitWebContext* context) {
  webkit_web_context_register_uri_scheme(context, "app", &AppScheme::on_request, this, nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, "app");
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, "app");
}

void AppScheme::on_request(WebKitURISchemeRequest* request, gpointer self) {
  static_cast<AppScheme*>(self)->serve(request);
}

void AppScheme::serve(WebKitURISchemeRequest* request) {
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  const char* path = webkit_uri_scheme_request_get_path(request);
  const char* method = webkit_uri_scheme_request_get_http_method(request);
  const std::string_view verb = method ? method : "GET";
  if (!uri || !path || !is_app_uri(uri)) return finish(request, 404, "text/plain", "Not Found");
  // Only this exact path takes events; every other path is treated as a file and must be a GET.
  if (path == event_path) {
    if (verb != "POST") return finish(request, 405, "text/plain", "POST only");
    return take_event(request);
  }
  if (verb != "GET") return finish(request, 405, "text/plain", "GET only");
  const auto file = resolve_site_file(site_, path);
  if (!file) return finish(request, 404, "text/plain", "Not Found");
  const auto bytes = read_site_file(*file);
  // A path that resolves but cannot be read gets the same 404 as one that does not resolve.
  if (!bytes) return finish(request, 404, "text/plain", "Not Found");
  finish(request, 200, mime_type_for(*file), *bytes);
}

void AppScheme::take_event(WebKitURISchemeRequest* request) {
  // The session may answer later (it holds events while program code runs): keep the
  // request until it does.
  std::shared_ptr<WebKitURISchemeRequest> held(
      WEBKIT_URI_SCHEME_REQUEST(g_object_ref(request)),
      [](WebKitURISchemeRequest* r) { g_object_unref(r); });
  std::weak_ptr<bool> alive = alive_;
  auto answered = std::make_shared<bool>(false);
  on_event_(read_body(request), [held, alive, answered](std::string reply) {
    // std::exchange marks the request answered, so a second call of the same reply finishes
    // nothing.
    if (alive.expired() || std::exchange(*answered, true)) return;
    finish(held.get(), 200, "application/json", reply);
  });
}

}  // namespace ui
