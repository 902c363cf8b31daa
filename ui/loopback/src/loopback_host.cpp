#include "loopback_host.hpp"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <charconv>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <thread>

#include "batch_log.hpp"
#include "event_socket.hpp"
#include "json_string.hpp"
#include "reply_text.hpp"

namespace ui {

using Clock = std::chrono::steady_clock;

namespace {

// Browsers keep up to six connections to one origin, and a long poll and a synchronous event
// each hold one for their whole wait; HTTP/1.1 keep-alive holds a thread per connection.
constexpr int kHttpThreads = 16;
constexpr std::size_t kMaxBodyBytes = 16 * 1024 * 1024;
// cpp-httplib brotli-compresses a reply typed exactly "application/json" for a browser that
// accepts it, and leaves one with a charset alone. On loopback compressing costs time on both
// ends of every event and saves nothing.
constexpr const char* kJsonType = "application/json; charset=utf-8";

std::optional<std::int64_t> parse_integer(std::string_view text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The value of `name` in a query string ("after=12&x=y"), undecoded.
std::optional<std::string_view> query_value(std::string_view query, std::string_view name) {
  while (!query.empty()) {
    const std::size_t amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    const std::size_t eq = pair.find('=');
    if (pair.substr(0, eq) == name) {
      return eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1);
    }
    if (amp == std::string_view::npos) break;
    query.remove_prefix(amp + 1);
  }
  return std::nullopt;
}

// What the host itself reads of an event message.
struct EventHead {
  std::int64_t ack = -1;  // the seq up to which the page has applied batches; -1: not said
  bool connect = false;
};

EventHead head_of(const std::string& message_json) {
  const nlohmann::json message = nlohmann::json::parse(message_json, nullptr, false);
  if (!message.is_object()) return {};
  EventHead head;
  const auto ack = message.find("ack");
  if (ack != message.end() && ack->is_number_integer()) head.ack = ack->get<std::int64_t>();
  const auto type = message.find("type");
  head.connect = type != message.end() && *type == "connect";
  return head;
}

// `reply` naming the event socket, for a page that can use it.
std::string with_socket(std::string reply, const std::string& socket_url) {
  std::string value;
  ui::detail::append_json_string(value, socket_url);
  return ui::with_member(std::move(reply), "socket", value);
}

void answer(httplib::Response& response, int status, const std::string& body,
            const char* content_type) {
  response.status = status;
  response.set_content(body, content_type);
}

}  // namespace

struct LoopbackHost::State : std::enable_shared_from_this<State> {
  Session* session = nullptr;
  LoopbackOptions options;
  httplib::Server server;
  std::thread listener;
  int listen_fd = -1;
  std::uint16_t port = 0;
  std::string address;

  // Guards everything below. The session's thread and the waiting requests have a condition
  // each, so handing an event over wakes the one thread that runs it, not every waiting poll.
  mutable std::mutex mutex;
  std::condition_variable session_work;
  std::condition_variable replies;
  std::deque<std::function<void()>> jobs;  // to run on the session's thread
  bool woken = false;
  bool stopping = false;  // `run` returns
  bool closing = false;   // the host goes: waiting requests end
  loopback::BatchLog log;
  std::unique_ptr<loopback::EventSocket> socket;  // set once at start, before any request

  struct PendingReply {
    std::optional<std::string> text;
  };

  bool host_allowed(const httplib::Request& request) const {
    const std::string host = request.get_header_value("Host");
    const std::string suffix = ":" + std::to_string(port);
    return host == "127.0.0.1" + suffix || host == "localhost" + suffix;
  }

  // Everything but a well-formed event is answered here, before any body is read; an event
  // goes on to its handler, which gets the body.
  httplib::Server::HandlerResponse route(const httplib::Request& request,
                                         httplib::Response& response) {
    using Handled = httplib::Server::HandlerResponse;
    if (!host_allowed(request)) {
      answer(response, 403, "Forbidden", "text/plain");
      return Handled::Handled;
    }
    const std::string_view target = request.target;
    const std::size_t question = target.find('?');
    const std::string_view path = target.substr(0, question);
    const std::string_view query =
        question == std::string_view::npos ? std::string_view() : target.substr(question + 1);
    if (path == "/ui/event") {
      if (request.method != "POST") {
        answer(response, 405, "POST only", "text/plain");
      } else if (!request.get_header_value("Content-Type").starts_with("application/json")) {
        // Not JSON by its type: a form post from another site cannot pass for an event.
        answer(response, 415, "JSON only", "text/plain");
      } else {
        return Handled::Unhandled;
      }
    } else if (path == "/ui/batches") {
      on_poll(request, query, response);
    } else {
      on_file(request, path, response);
    }
    return Handled::Handled;
  }

  // Hands an event, from either path, to the session's thread; `reply` gets the whole reply
  // there, under the lock.
  void submit_event(std::string body, std::function<void(std::string)> reply) {
    const EventHead head = head_of(body);
    {
      std::lock_guard lock(mutex);
      jobs.push_back([this, body = std::move(body), head, reply = std::move(reply)] {
        {
          std::lock_guard guard(mutex);
          log.acknowledge(head.ack);
        }
        std::weak_ptr<State> weak = weak_from_this();
        session->handle_message(body, [weak, head, reply](std::string text) {
          const auto state = weak.lock();
          if (!state) return;
          std::lock_guard guard(state->mutex);
          // Batches sent by other paths that the page may not have yet come first.
          if (state->log.has_after(head.ack)) {
            text = ui::with_batches_in_front(std::move(text), state->log.joined_after(head.ack));
          }
          if (head.connect && state->socket)
            text = with_socket(std::move(text), state->socket->url());
          reply(std::move(text));
        });
      });
    }
    session_work.notify_one();
  }

  // Runs on an HTTP thread: waits for the reply of the event it hands over.
  void on_event(const httplib::Request& request, httplib::Response& response) {
    auto pending = std::make_shared<PendingReply>();
    std::weak_ptr<State> weak = weak_from_this();
    submit_event(request.body, [weak, pending](std::string text) {
      pending->text = std::move(text);
      if (const auto state = weak.lock()) state->replies.notify_all();
    });
    std::unique_lock lock(mutex);
    replies.wait(lock, [&] { return pending->text.has_value() || closing; });
    if (!pending->text) return answer(response, 503, "Closing", "text/plain");
    answer(response, 200, *pending->text, kJsonType);
  }

  void on_poll(const httplib::Request& request, std::string_view query,
               httplib::Response& response) {
    if (request.method != "GET") return answer(response, 405, "GET only", "text/plain");
    std::int64_t after = -1;
    if (const auto text = query_value(query, "after")) {
      const auto parsed = parse_integer(*text);
      if (!parsed) return answer(response, 400, "after must be an integer", "text/plain");
      after = *parsed;
    }
    std::unique_lock lock(mutex);
    log.acknowledge(after);  // asking for what comes after it says it has it
    replies.wait_until(lock, Clock::now() + options.poll_wait,
                       [&] { return log.has_after(after) || closing; });
    answer(response, 200, log.json_after(after), kJsonType);
  }

  void on_file(const httplib::Request& request, std::string_view path,
               httplib::Response& response) {
    if (request.method != "GET") return answer(response, 405, "GET only", "text/plain");
    const auto file = resolve_site_file(options.site, path);
    if (!file) return answer(response, 404, "Not Found", "text/plain");
    const auto bytes = read_site_file(*file);
    if (!bytes) return answer(response, 404, "Not Found", "text/plain");
    response.status = 200;
    response.set_content(*bytes, std::string(mime_type_for(*file)));
  }

  void on_batch(std::string batch_json) {
    bool added = false;
    {
      std::lock_guard lock(mutex);
      added = log.add(std::move(batch_json));
    }
    if (added) replies.notify_all();
  }

  // On the session's thread: runs what came, waiting until `deadline` for something.
  void serve_until(Clock::time_point deadline) {
    std::deque<std::function<void()>> ready;
    bool run_pending = false;
    {
      std::unique_lock lock(mutex);
      session_work.wait_until(lock, deadline, [&] { return !jobs.empty() || woken || stopping; });
      ready.swap(jobs);
      run_pending = std::exchange(woken, false);
    }
    for (auto& job : ready) job();
    if (run_pending) session->run_pending();
  }

  void close() {
    {
      std::lock_guard lock(mutex);
      closing = true;
      stopping = true;
    }
    session_work.notify_all();
    replies.notify_all();
    server.stop();
    if (listener.joinable()) listener.join();
    socket.reset();
  }
};

LoopbackHost::LoopbackHost(std::shared_ptr<State> state) : state_(std::move(state)) {}

// The session's sink and waker hold the state weakly, so they turn into no-ops.
LoopbackHost::~LoopbackHost() {
  state_->close();
}

common::Result<std::unique_ptr<LoopbackHost>> LoopbackHost::start(Session& session,
                                                                  LoopbackOptions options) {
  auto state = std::make_shared<State>();
  state->session = &session;
  state->options = std::move(options);
  State* raw = state.get();
  httplib::Server& server = state->server;
  server.new_task_queue = [] { return new httplib::ThreadPool(kHttpThreads); };
  server.set_tcp_nodelay(true);  // small replies, one at a time: no waiting to coalesce
  server.set_keep_alive_max_count(100000);
  server.set_payload_max_length(kMaxBodyBytes);
  server.set_socket_options([raw](socket_t fd) {
    httplib::default_socket_options(fd);
    raw->listen_fd = fd;
  });
  // Cross-origin isolation gives the page the shared memory it waits on for the event
  // socket's replies; the page loads nothing from other origins.
  server.set_default_headers({{"Cross-Origin-Opener-Policy", "same-origin"},
                              {"Cross-Origin-Embedder-Policy", "require-corp"}});
  server.set_pre_routing_handler(
      [raw](const httplib::Request& request, httplib::Response& response) {
        return raw->route(request, response);
      });
  server.Post("/ui/event", [raw](const httplib::Request& request, httplib::Response& response) {
    raw->on_event(request, response);
  });

  // The loopback address only: nothing outside this machine can reach the session.
  const int port =
      state->options.port == 0
          ? server.bind_to_any_port("127.0.0.1")
          : (server.bind_to_port("127.0.0.1", state->options.port) ? state->options.port : -1);
  if (port <= 0 || state->listen_fd < 0) {
    return common::fail("bind 127.0.0.1:" + std::to_string(state->options.port) + " failed");
  }
  sockaddr_in address{};
  socklen_t length = sizeof address;
  if (::getsockname(state->listen_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    return common::fail("getsockname failed");
  }
  char text[INET_ADDRSTRLEN] = {};
  ::inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
  state->address = text;
  state->port = ntohs(address.sin_port);
  auto socket = loopback::EventSocket::start(
      state->port, [raw](std::string message, loopback::EventSocket::Reply reply) {
        raw->submit_event(std::move(message), std::move(reply));
      });
  if (!socket) return common::fail(socket.error().message);
  state->socket = std::move(*socket);
  state->listener = std::thread([raw] { raw->server.listen_after_bind(); });

  std::weak_ptr<State> weak = state;
  session.set_batch_sink([weak](std::string batch) {
    if (const auto locked = weak.lock()) locked->on_batch(std::move(batch));
  });
  session.set_waker([weak] {
    const auto locked = weak.lock();
    if (!locked) return;
    {
      std::lock_guard lock(locked->mutex);
      locked->woken = true;
    }
    locked->session_work.notify_all();
  });
  return std::unique_ptr<LoopbackHost>(new LoopbackHost(std::move(state)));
}

std::uint16_t LoopbackHost::port() const {
  return state_->port;
}

std::string LoopbackHost::bound_address() const {
  return state_->address;
}

std::string LoopbackHost::url() const {
  return "http://127.0.0.1:" + std::to_string(state_->port) + "/";
}

void LoopbackHost::serve_once(std::chrono::milliseconds timeout) {
  state_->serve_until(Clock::now() + timeout);
}

void LoopbackHost::run() {
  while (true) {
    {
      std::lock_guard lock(state_->mutex);
      if (state_->stopping) return;
    }
    state_->serve_until(Clock::now() + std::chrono::hours(1));
  }
}

void LoopbackHost::stop() {
  {
    std::lock_guard lock(state_->mutex);
    state_->stopping = true;
  }
  state_->session_work.notify_all();
}

std::size_t LoopbackHost::kept_batches() const {
  std::lock_guard lock(state_->mutex);
  return state_->log.kept_batches();
}

std::size_t LoopbackHost::kept_bytes() const {
  std::lock_guard lock(state_->mutex);
  return state_->log.kept_bytes();
}

}  // namespace ui
