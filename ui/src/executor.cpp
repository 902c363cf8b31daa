/*
 * Runs coroutine tasks on one thread. adopt takes a task's frame over, records its address among
 * the roots and queues its handle. run_ready resumes queued handles in FIFO order inside an
 * ExecutorScope, so code running in a step finds its executor through a thread-local pointer. The
 * destructor marks the core closing, which turns later schedule and adopt calls into no-ops, and
 * then destroys every root frame still alive. A task ending with an exception is logged to stderr
 * and the process aborts.
 */
#include "executor.hpp"

#include <cstdio>
#include <exception>
#include <stdexcept>

#include "instance.hpp"
#include "task.hpp"

namespace ui {
namespace detail {
namespace {
thread_local ExecutorCore* t_current = nullptr;
}

void ExecutorCore::schedule(std::coroutine_handle<> handle) {
  if (closing) return;
  ready.push_back(handle);
  // The waker is called once for each handle queued, so the owner learns that a step is waiting.
  if (waker) waker();
}

void ExecutorCore::adopt(Task<void> task) {
  if (closing) return;  // the task is destroyed with its handle
  auto handle = task.release();
  if (!handle) return;
  handle.promise().owner = this;
  // The frame address is the key, so the destructor can rebuild a handle from it with
  // from_address.
  roots.insert(handle.address());
  schedule(handle);
}

ExecutorCore* current_executor() {
  return t_current;
}

// Scopes nest: each one saves the executor that was current and restores it when it ends.
ExecutorScope::ExecutorScope(ExecutorCore& core) : outer_(t_current) {
  t_current = &core;
}
ExecutorScope::~ExecutorScope() {
  t_current = outer_;
}

void task_failed(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ui: a task ended with an exception: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "ui: a task ended with an exception\n");
  }
  // The process aborts after logging, whether or not the exception derived from std::exception.
  std::abort();
}

}  // namespace detail

Executor::Executor() : core_(std::make_shared<detail::ExecutorCore>()) {}

Executor::~Executor() {
  core_->closing = true;
  core_->ready.clear();
  // Destroying a frame destroys the tasks it awaits; their awaiters deregister themselves.
  auto roots = std::move(core_->roots);
  for (void* frame : roots) std::coroutine_handle<>::from_address(frame).destroy();
}

void Executor::spawn(Task<void> task) {
  core_->adopt(std::move(task));
}

void Executor::set_waker(std::function<void()> wake) {
  core_->waker = std::move(wake);
}

std::size_t Executor::run_ready() {
  detail::ExecutorScope scope(*core_);
  // Only the handles queued on entry run. For example, 2 queued steps that each schedule one more
  // run 2 and leave 2 queued for the next call.
  std::size_t count = core_->ready.size();
  for (std::size_t i = 0; i < count && !core_->ready.empty(); ++i) {
    auto handle = core_->ready.front();
    core_->ready.pop_front();
    handle.resume();
  }
  return count;
}

void Executor::run_until_idle() {
  while (has_ready()) run_ready();
}

void spawn(Task<void> task) {
  detail::ExecutorCore* core = detail::current_executor();
  // Reached when no ExecutorScope is active on this thread.
  if (core == nullptr) detail::fatal("a task was spawned outside the runtime's code");
  core->adopt(std::move(task));
}

}  // namespace ui
