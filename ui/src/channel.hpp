#pragma once
// An unbounded first-in first-out channel between program code and a task.
//
// `send` never blocks: it queues the value, or hands it back when the receiving end is gone
// or the channel was closed. `co_await receiver.recv()` gives the next value, or nothing once
// the channel is closed (every sender gone, or `close()`) and empty. Both ends are plain
// movable values, so they can wait in process-wide slots such as
// `std::optional<ui::Sender<T>>` behind a mutex. All use is on the executor's thread.

#include <coroutine>
#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <utility>

#include "executor.hpp"
#include "instance.hpp"

namespace ui {
namespace detail {

template <class T>
struct ChannelState {
  std::deque<T> queue;
  std::size_t senders = 0;
  bool receiver_alive = true;
  bool closed = false;
  std::coroutine_handle<> waiter;
  std::weak_ptr<ExecutorCore> waiter_executor;

  bool ended() const { return closed || senders == 0; }
  void wake() {
    if (!waiter) return;
    auto handle = std::exchange(waiter, {});
    if (auto executor = waiter_executor.lock()) executor->schedule(handle);
  }
};

}  // namespace detail

template <class T>
class Receiver;

template <class T>
class Sender {
 public:
  Sender(const Sender& other) : state_(other.state_) {
    if (state_) ++state_->senders;
  }
  Sender(Sender&& other) noexcept : state_(std::move(other.state_)) {}
  Sender& operator=(Sender other) noexcept {
    std::swap(state_, other.state_);
    return *this;
  }
  ~Sender() {
    if (state_ && --state_->senders == 0) state_->wake();
  }

  // Queues `value`; gives it back when nobody can receive it any more.
  [[nodiscard]] std::optional<T> send(T value) const {
    if (!state_ || !state_->receiver_alive || state_->closed)
      return std::optional<T>(std::move(value));
    state_->queue.push_back(std::move(value));
    state_->wake();
    return std::nullopt;
  }

  void close() const {
    if (!state_) return;
    state_->closed = true;
    state_->wake();
  }

 private:
  template <class U>
  friend std::pair<Sender<U>, Receiver<U>> channel();
  explicit Sender(std::shared_ptr<detail::ChannelState<T>> state) : state_(std::move(state)) {
    ++state_->senders;
  }
  std::shared_ptr<detail::ChannelState<T>> state_;
};

template <class T>
class Receiver {
 public:
  Receiver(Receiver&& other) noexcept : state_(std::move(other.state_)) {}
  Receiver& operator=(Receiver&& other) noexcept {
    if (this != &other) {
      drop();
      state_ = std::move(other.state_);
    }
    return *this;
  }
  Receiver(const Receiver&) = delete;
  Receiver& operator=(const Receiver&) = delete;
  ~Receiver() { drop(); }

  class RecvAwaiter {
   public:
    // A moved-from receiver gives an awaiter that reports the end at once.
    explicit RecvAwaiter(std::shared_ptr<detail::ChannelState<T>> state)
        : state_(std::move(state)) {}
    RecvAwaiter(const RecvAwaiter&) = delete;
    RecvAwaiter& operator=(const RecvAwaiter&) = delete;
    ~RecvAwaiter() {
      if (handle_ && state_->waiter == handle_) state_->waiter = {};
    }
    bool await_ready() const { return !state_ || !state_->queue.empty() || state_->ended(); }
    void await_suspend(std::coroutine_handle<> handle) {
      detail::ExecutorCore* executor = detail::current_executor();
      if (executor == nullptr) detail::fatal("a channel was awaited outside the executor");
      handle_ = handle;
      state_->waiter = handle;
      state_->waiter_executor = executor->weak_from_this();
    }
    std::optional<T> await_resume() {
      handle_ = {};
      if (!state_ || state_->queue.empty()) return std::nullopt;
      std::optional<T> value(std::move(state_->queue.front()));
      state_->queue.pop_front();
      return value;
    }

   private:
    std::shared_ptr<detail::ChannelState<T>> state_;
    std::coroutine_handle<> handle_;
  };

  // Awaitable: the next value, or nothing once the channel is closed and empty.
  RecvAwaiter recv() const { return RecvAwaiter(state_); }

  // The next value if one is queued now.
  std::optional<T> try_recv() const {
    if (!state_ || state_->queue.empty()) return std::nullopt;
    std::optional<T> value(std::move(state_->queue.front()));
    state_->queue.pop_front();
    return value;
  }

  // Refuses further sends; what is queued can still be received.
  void close() const {
    if (state_) state_->closed = true;
  }

 private:
  template <class U>
  friend std::pair<Sender<U>, Receiver<U>> channel();
  explicit Receiver(std::shared_ptr<detail::ChannelState<T>> state) : state_(std::move(state)) {}
  void drop() {
    if (!state_) return;
    state_->receiver_alive = false;
    state_->queue.clear();
    state_.reset();
  }
  std::shared_ptr<detail::ChannelState<T>> state_;
};

// A new, empty channel: one sending end (copy it for more senders) and one receiving end.
template <class T>
std::pair<Sender<T>, Receiver<T>> channel() {
  auto state = std::make_shared<detail::ChannelState<T>>();
  return {Sender<T>(state), Receiver<T>(state)};
}

}  // namespace ui
