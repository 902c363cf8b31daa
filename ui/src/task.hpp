/*
 * Lazy coroutine tasks whose promise holds a continuation, an owning executor core and any escaped
 * exception. A task starts suspended; awaiting it stores the awaiter as its continuation and
 * transfers control to the task, and at the final suspend control goes back to that continuation.
 * A spawned task has no continuation, so at its end it removes itself from its owner's roots and
 * destroys its own frame, and an escaped exception goes to `task_failed`. A `Task` object destroys
 * its frame unless `release()` has handed the handle off, and `await_resume` either rethrows the
 * stored exception or moves the result out.
 */
#pragma once
// Coroutine tasks: `ui::Task<T>` is lazy; `co_await` runs it as a step of the awaiting task,
// `ui::spawn` hands a `Task<void>` to the executor.
//
//   ui::Task<> run_loop(ui::Receiver<Command> rx) {
//     while (auto command = co_await rx.recv()) handle(*command);
//   }

#include <coroutine>
#include <exception>
#include <optional>
#include <utility>

#include "executor.hpp"

namespace ui {
namespace detail {

// Ends the program when a spawned task lets an exception out.
[[noreturn]] void task_failed(std::exception_ptr error);

struct PromiseBase {
  std::coroutine_handle<> continuation;
  // When this is non-null and nobody awaits the task, the final suspend frees the frame itself
  // instead of leaving that to a `Task` object.
  ExecutorCore* owner = nullptr;  // set when spawned
  std::exception_ptr error;

  // The body does not start at the call: it runs only once the task is awaited or resumed by an
  // executor.
  std::suspend_always initial_suspend() noexcept { return {}; }
  // Kept until the end: `take()` rethrows it to an awaiter, while a spawned task passes it to
  // `task_failed`.
  void unhandled_exception() noexcept { error = std::current_exception(); }

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> handle) noexcept {
      PromiseBase& promise = handle.promise();
      // Symmetric transfer to the awaiter; the frame stays alive so that the awaiter's `Task` can
      // read the result and destroy it later.
      if (promise.continuation) return promise.continuation;
      if (promise.owner != nullptr) {
        if (promise.error) task_failed(promise.error);
        // The roots are keyed by frame address, so the entry has to go before the frame is
        // destroyed.
        promise.owner->roots.erase(handle.address());
        handle.destroy();
      }
      // A task that was neither awaited nor spawned stays parked at its final point until its
      // `Task` destroys it.
      return std::noop_coroutine();
    }
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
};

template <class T>
struct TaskPromise : PromiseBase {
  // Stays empty until `return_value` runs, so `T` need not be default-constructible.
  std::optional<T> value;
  Task<T> get_return_object();
  template <class U>
  void return_value(U&& v) {
    value.emplace(std::forward<U>(v));
  }
  // Called once by `await_resume`; the stored exception takes precedence over the value.
  T take() {
    if (error) std::rethrow_exception(error);
    return std::move(*value);
  }
};

template <>
struct TaskPromise<void> : PromiseBase {
  Task<void> get_return_object();
  void return_void() {}
  void take() {
    if (error) std::rethrow_exception(error);
  }
};

}  // namespace detail

template <class T = void>
class [[nodiscard]] Task {
 public:
  using promise_type = detail::TaskPromise<T>;
  using Handle = std::coroutine_handle<promise_type>;

  explicit Task(Handle handle) : handle_(handle) {}
  // The moved-from task is left with a null handle, so its destructor does not destroy the frame.
  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Task() {
    if (handle_) handle_.destroy();
  }

  bool await_ready() const noexcept { return false; }
  // Records the awaiter and then resumes the task directly; the awaiter is resumed from
  // `FinalAwaiter` when the task finishes.
  std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept {
    handle_.promise().continuation = awaiting;
    return handle_;
  }
  T await_resume() { return handle_.promise().take(); }

  // From this point the `Task` no longer owns the frame, and whoever receives the handle must end
  // it.
  Handle release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

namespace detail {

template <class T>
Task<T> TaskPromise<T>::get_return_object() {
  return Task<T>(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}

inline Task<void> TaskPromise<void>::get_return_object() {
  return Task<void>(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}

}  // namespace detail

// Lets the other ready tasks run before this one goes on.
struct YieldNow {
  // Outside an executor there is nothing to yield to, so the await finishes at once without
  // suspending.
  bool await_ready() const noexcept { return detail::current_executor() == nullptr; }
  void await_suspend(std::coroutine_handle<> handle) const {
    // `await_ready` has already ruled out a null executor here.
    detail::current_executor()->schedule(handle);
  }
  void await_resume() const noexcept {}
};
inline YieldNow yield_now() {
  return {};
}

}  // namespace ui
