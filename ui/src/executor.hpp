#pragma once
// The single-threaded executor of coroutine tasks. Everything runs on the thread that owns
// it; a task resumes only from `run_ready()`, between the handling of page messages.

#include <coroutine>
#include <deque>
#include <functional>
#include <memory>
#include <unordered_set>

namespace ui {

template <class T>
class Task;

namespace detail {

struct ExecutorCore : std::enable_shared_from_this<ExecutorCore> {
  std::deque<std::coroutine_handle<>> ready;
  std::unordered_set<void*> roots;  // frames of spawned tasks, owned here until they end
  std::function<void()> waker;
  bool closing = false;

  void schedule(std::coroutine_handle<> handle);
  // Takes a task over and schedules its first step.
  void adopt(Task<void> task);
};

// The executor whose code runs now on this thread (a task step or runtime program code).
ExecutorCore* current_executor();

class ExecutorScope {
 public:
  explicit ExecutorScope(ExecutorCore& core);
  ~ExecutorScope();
  ExecutorScope(const ExecutorScope&) = delete;
  ExecutorScope& operator=(const ExecutorScope&) = delete;

 private:
  ExecutorCore* outer_;
};

}  // namespace detail

class Executor {
 public:
  Executor();
  ~Executor();  // destroys every task that has not ended
  Executor(const Executor&) = delete;
  Executor& operator=(const Executor&) = delete;

  // Takes the task over and schedules its first step.
  void spawn(Task<void> task);
  // Called whenever a task becomes ready.
  void set_waker(std::function<void()> wake);

  bool has_ready() const { return !core_->ready.empty(); }
  std::size_t live_tasks() const { return core_->roots.size(); }
  // Runs the steps that are ready now (not those they make ready); returns how many ran.
  std::size_t run_ready();
  // Runs steps until none is ready.
  void run_until_idle();

  detail::ExecutorCore& core() { return *core_; }

 private:
  std::shared_ptr<detail::ExecutorCore> core_;
};

// Spawns onto the executor whose code is running (inside a handler, a render or a task).
void spawn(Task<void> task);

}  // namespace ui
