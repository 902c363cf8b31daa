#include "event_socket.hpp"

#include <string_view>
#include <system_error>
#include <thread>
#include <websocketpp/config/asio_no_tls.hpp>
#include <websocketpp/server.hpp>

namespace ui::loopback {

namespace {

using Server = websocketpp::server<websocketpp::config::asio>;
constexpr std::string_view kPath = "/ui/events";
// Not JSON, so never an event: the page sends it once, waiting as it waits for an event's reply,
// to learn whether this engine can answer it at all while its page thread waits.
constexpr std::string_view kProbe = "probe";

bool named_locally(std::string_view value, std::string_view scheme, std::uint16_t port) {
  const std::string suffix = ":" + std::to_string(port);
  for (const std::string_view name : {"127.0.0.1", "localhost"}) {
    if (value == std::string(scheme) + std::string(name) + suffix) return true;
  }
  return false;
}

}  // namespace

struct EventSocket::State : std::enable_shared_from_this<State> {
  Server server;
  std::thread thread;
  std::uint16_t page_port = 0;
  std::uint16_t port = 0;
  Handler handler;

  // A WebSocket is not bound by the same-origin rule: without the Origin check any site the
  // user visits could drive the session, and without the Host check a name rebound to this
  // machine could.
  bool validate(websocketpp::connection_hdl handle) {
    const Server::connection_ptr connection = server.get_con_from_hdl(handle);
    const bool allowed = connection->get_resource() == kPath &&
                         named_locally(connection->get_origin(), "http://", page_port) &&
                         named_locally(connection->get_request_header("Host"), "", port);
    if (!allowed) connection->set_status(websocketpp::http::status_code::forbidden);
    return allowed;
  }

  void on_message(websocketpp::connection_hdl handle, Server::message_ptr message) {
    if (message->get_opcode() != websocketpp::frame::opcode::text) return;
    if (message->get_payload() == kProbe) {
      std::error_code ignored;
      server.send(handle, std::string(kProbe), websocketpp::frame::opcode::text, ignored);
      return;
    }
    std::weak_ptr<State> weak = weak_from_this();
    handler(message->get_payload(), [weak, handle](std::string reply) {
      const auto state = weak.lock();
      if (!state) return;
      std::error_code ignored;  // the page went away meanwhile
      state->server.send(handle, reply, websocketpp::frame::opcode::text, ignored);
    });
  }
};

EventSocket::EventSocket(std::shared_ptr<State> state) : state_(std::move(state)) {}

EventSocket::~EventSocket() {
  std::error_code ignored;
  state_->server.stop_listening(ignored);
  state_->server.stop();
  if (state_->thread.joinable()) state_->thread.join();
}

common::Result<std::unique_ptr<EventSocket>> EventSocket::start(std::uint16_t page_port,
                                                                Handler handler) {
  auto state = std::make_shared<State>();
  state->page_port = page_port;
  state->handler = std::move(handler);
  State* raw = state.get();
  Server& server = state->server;
  server.clear_access_channels(websocketpp::log::alevel::all);
  server.clear_error_channels(websocketpp::log::elevel::all);
  std::error_code error;
  server.init_asio(error);
  if (error) return common::fail("event socket: " + error.message());
  server.set_tcp_post_init_handler([raw](websocketpp::connection_hdl handle) {
    std::error_code ignored;  // only slower without it
    raw->server.get_con_from_hdl(handle)->get_raw_socket().set_option(
        asio::ip::tcp::no_delay(true), ignored);  // one small message at a time
  });
  server.set_validate_handler(
      [raw](websocketpp::connection_hdl handle) { return raw->validate(handle); });
  server.set_message_handler(
      [raw](websocketpp::connection_hdl handle, Server::message_ptr message) {
        raw->on_message(handle, message);
      });
  // The loopback address only: nothing outside this machine can reach the session.
  server.listen(asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), 0), error);
  if (!error) server.start_accept(error);
  if (error) return common::fail("event socket: " + error.message());
  const auto endpoint = server.get_local_endpoint(error);
  if (error) return common::fail("event socket: " + error.message());
  state->port = endpoint.port();
  state->thread = std::thread([raw] { raw->server.run(); });
  return std::unique_ptr<EventSocket>(new EventSocket(std::move(state)));
}

std::uint16_t EventSocket::port() const {
  return state_->port;
}

std::string EventSocket::url() const {
  return "ws://127.0.0.1:" + std::to_string(state_->port) + std::string(kPath);
}

}  // namespace ui::loopback
