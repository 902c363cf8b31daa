#include "loopback_host.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "batch_log.hpp"
#include "http_message.hpp"

namespace ui {

using Clock = std::chrono::steady_clock;
using loopback::HttpRequest;
using loopback::ParsedRequest;

namespace {

// Lets the session (or another thread) interrupt the poll; outlives the host if a closure
// still holds it.
struct WakePipe {
  int read_fd = -1;
  int write_fd = -1;
  std::atomic<bool> woken{false};
  std::atomic<bool> stopping{false};

  ~WakePipe() {
    if (read_fd >= 0) ::close(read_fd);
    if (write_fd >= 0) ::close(write_fd);
  }
  void poke() {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(write_fd, &byte, 1);
  }
  void drain() {
    char bytes[64];
    while (::read(read_fd, bytes, sizeof bytes) > 0) {
    }
  }
};

struct Connection {
  enum class Phase { Reading, AwaitingSession, LongPoll };
  int fd = -1;
  std::string in;
  std::string out;
  Phase phase = Phase::Reading;
  bool keep_alive = true;
  bool closed = false;  // by the peer or after a fatal error
  std::int64_t poll_after = 0;
  Clock::time_point poll_deadline{};
};

common::Error os_error(const std::string& what) {
  return common::fail(what + ": " + std::strerror(errno));
}

}  // namespace

struct LoopbackHost::State : std::enable_shared_from_this<State> {
  Session* session = nullptr;
  LoopbackOptions options;
  int listen_fd = -1;
  std::uint16_t port = 0;
  std::string address;
  std::shared_ptr<WakePipe> wake = std::make_shared<WakePipe>();
  loopback::BatchLog log;
  std::map<std::uint64_t, Connection> connections;
  std::uint64_t next_serial = 1;

  ~State() {
    for (auto& [serial, connection] : connections) ::close(connection.fd);
    if (listen_fd >= 0) ::close(listen_fd);
  }

  void respond(Connection& connection, int status, std::string_view type, std::string_view body) {
    connection.out += loopback::http_response(status, type, body, connection.keep_alive);
    connection.phase = Connection::Phase::Reading;
  }

  bool host_allowed(const HttpRequest& request) const {
    const std::string host = request.header("host");
    const std::string suffix = ":" + std::to_string(port);
    return host == "127.0.0.1" + suffix || host == "localhost" + suffix;
  }

  void on_batch(std::string batch_json) {
    if (!log.add(std::move(batch_json))) return;
    for (auto& [serial, connection] : connections) {
      if (connection.phase == Connection::Phase::LongPoll && log.has_after(connection.poll_after)) {
        respond(connection, 200, "application/json", log.json_after(connection.poll_after));
      }
    }
  }

  void on_event(std::uint64_t serial, HttpRequest& request) {
    Connection& connection = connections.at(serial);
    if (request.method != "POST") return respond(connection, 405, "text/plain", "POST only");
    if (!request.header("content-type").starts_with("application/json")) {
      return respond(connection, 415, "text/plain", "JSON only");
    }
    connection.phase = Connection::Phase::AwaitingSession;
    std::weak_ptr<State> weak = weak_from_this();
    session->handle_message(std::move(request.body), [weak, serial](std::string reply) {
      const std::shared_ptr<State> state = weak.lock();
      if (!state) return;
      const auto found = state->connections.find(serial);
      if (found == state->connections.end() ||
          found->second.phase != Connection::Phase::AwaitingSession) {
        return;
      }
      state->respond(found->second, 200, "application/json", reply);
    });
  }

  void on_poll(Connection& connection, const HttpRequest& request) {
    if (request.method != "GET") return respond(connection, 405, "text/plain", "GET only");
    std::int64_t after = -1;
    if (const auto text = loopback::query_value(request.query, "after")) {
      const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), after);
      if (error != std::errc() || end != text->data() + text->size()) {
        return respond(connection, 400, "text/plain", "after must be an integer");
      }
    }
    if (log.has_after(after)) {
      return respond(connection, 200, "application/json", log.json_after(after));
    }
    connection.phase = Connection::Phase::LongPoll;
    connection.poll_after = after;
    connection.poll_deadline = Clock::now() + options.poll_wait;
  }

  void on_file(Connection& connection, const HttpRequest& request) {
    if (request.method != "GET") return respond(connection, 405, "text/plain", "GET only");
    const auto file = resolve_site_file(options.site, request.path);
    if (!file) return respond(connection, 404, "text/plain", "Not Found");
    const auto bytes = read_site_file(*file);
    if (!bytes) return respond(connection, 404, "text/plain", "Not Found");
    respond(connection, 200, mime_type_for(*file), *bytes);
  }

  void dispatch(std::uint64_t serial, HttpRequest request) {
    Connection& connection = connections.at(serial);
    connection.keep_alive = request.keep_alive;
    if (!host_allowed(request)) return respond(connection, 403, "text/plain", "Forbidden");
    if (request.path == "/ui/event") return on_event(serial, request);
    if (request.path == "/ui/batches") return on_poll(connection, request);
    on_file(connection, request);
  }

  // Handles the complete requests of every connection that is free to take one; replies
  // keep to the order of their requests.
  void pump() {
    for (auto& [serial, connection] : connections) {
      while (!connection.closed && connection.phase == Connection::Phase::Reading &&
             connection.keep_alive) {
        ParsedRequest parsed = loopback::parse_http_request(connection.in);
        if (parsed.status == ParsedRequest::Status::Incomplete) break;
        if (parsed.status == ParsedRequest::Status::Bad) {
          connection.keep_alive = false;
          respond(connection, parsed.error_status, "text/plain", "Bad Request");
          break;
        }
        connection.in.erase(0, parsed.consumed);
        dispatch(serial, std::move(parsed.request));
      }
    }
  }

  void accept_all() {
    while (true) {
      const int fd = ::accept4(listen_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
      if (fd < 0) return;
      connections[next_serial++].fd = fd;
    }
  }

  void read_from(Connection& connection) {
    char buffer[16 * 1024];
    while (true) {
      const ssize_t n = ::recv(connection.fd, buffer, sizeof buffer, 0);
      if (n > 0) {
        connection.in.append(buffer, static_cast<std::size_t>(n));
        if (connection.in.size() > loopback::max_header_bytes + loopback::max_body_bytes) {
          connection.closed = true;
          return;
        }
        continue;
      }
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
      if (n < 0 && errno == EINTR) continue;
      connection.closed = true;
      return;
    }
  }

  void write_to(Connection& connection) {
    while (!connection.out.empty()) {
      const ssize_t n =
          ::send(connection.fd, connection.out.data(), connection.out.size(), MSG_NOSIGNAL);
      if (n > 0) {
        connection.out.erase(0, static_cast<std::size_t>(n));
        continue;
      }
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
      if (n < 0 && errno == EINTR) continue;
      connection.closed = true;
      return;
    }
  }

  void expire_polls(Clock::time_point now) {
    for (auto& [serial, connection] : connections) {
      if (connection.phase == Connection::Phase::LongPoll && connection.poll_deadline <= now) {
        respond(connection, 200, "application/json", "[]");
      }
    }
  }

  void sweep() {
    for (auto it = connections.begin(); it != connections.end();) {
      Connection& c = it->second;
      const bool finished = c.out.empty() && c.phase == Connection::Phase::Reading && !c.keep_alive;
      // A peer gone while the session still owes it a reply is kept until the reply comes.
      const bool gone = c.closed && c.phase != Connection::Phase::AwaitingSession;
      if (finished || gone) {
        ::close(c.fd);
        it = connections.erase(it);
      } else {
        ++it;
      }
    }
  }

  void serve_once(std::chrono::milliseconds timeout) {
    Clock::time_point deadline = Clock::now() + timeout;
    for (const auto& [serial, connection] : connections) {
      if (connection.phase == Connection::Phase::LongPoll) {
        deadline = std::min(deadline, connection.poll_deadline);
      }
    }
    std::vector<pollfd> fds{{listen_fd, POLLIN, 0}, {wake->read_fd, POLLIN, 0}};
    std::vector<std::uint64_t> serials;
    for (const auto& [serial, connection] : connections) {
      if (connection.closed) continue;
      const short events = static_cast<short>(POLLIN | (connection.out.empty() ? 0 : POLLOUT));
      fds.push_back({connection.fd, events, 0});
      serials.push_back(serial);
    }
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    const int ready =
        ::poll(fds.data(), fds.size(), static_cast<int>(std::max<long long>(0, wait.count())));
    if (ready < 0 && errno != EINTR) return;

    if (fds[1].revents & POLLIN) {
      wake->drain();
      if (wake->woken.exchange(false)) session->run_pending();
    }
    if (fds[0].revents & POLLIN) accept_all();
    for (std::size_t i = 2; i < fds.size(); ++i) {
      const auto found = connections.find(serials[i - 2]);
      if (found == connections.end()) continue;
      if (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) read_from(found->second);
    }
    pump();
    expire_polls(Clock::now());
    for (auto& [serial, connection] : connections) {
      if (!connection.closed) write_to(connection);
    }
    sweep();
  }
};

LoopbackHost::LoopbackHost(std::shared_ptr<State> state) : state_(std::move(state)) {}

// The session's sink and waker hold the state weakly, so they turn into no-ops.
LoopbackHost::~LoopbackHost() = default;

common::Result<std::unique_ptr<LoopbackHost>> LoopbackHost::start(Session& session,
                                                                  LoopbackOptions options) {
  auto state = std::make_shared<State>();
  state->session = &session;
  state->options = std::move(options);

  int pipe_fds[2];
  if (::pipe2(pipe_fds, O_NONBLOCK | O_CLOEXEC) != 0) return os_error("pipe");
  state->wake->read_fd = pipe_fds[0];
  state->wake->write_fd = pipe_fds[1];

  state->listen_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (state->listen_fd < 0) return os_error("socket");
  const int on = 1;
  ::setsockopt(state->listen_fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(state->options.port);
  if (::bind(state->listen_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    return os_error("bind 127.0.0.1:" + std::to_string(state->options.port));
  }
  if (::listen(state->listen_fd, 64) != 0) return os_error("listen");
  socklen_t length = sizeof address;
  if (::getsockname(state->listen_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    return os_error("getsockname");
  }
  char text[INET_ADDRSTRLEN] = {};
  ::inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
  state->address = text;
  state->port = ntohs(address.sin_port);

  std::weak_ptr<State> weak = state;
  session.set_batch_sink([weak](std::string batch) {
    if (const auto locked = weak.lock()) locked->on_batch(std::move(batch));
  });
  session.set_waker([wake = state->wake] {
    if (!wake->woken.exchange(true)) wake->poke();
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
  state_->serve_once(timeout);
}

void LoopbackHost::run() {
  while (!state_->wake->stopping.load()) state_->serve_once(std::chrono::hours(1));
}

void LoopbackHost::stop() {
  state_->wake->stopping = true;
  state_->wake->poke();
}

}  // namespace ui
