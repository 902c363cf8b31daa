// The executor of coroutine tasks and the unbounded channel.

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui.hpp"

namespace {

using ui::Executor;
using ui::Receiver;
using ui::Sender;
using ui::Task;

// Drains the receiver, dereferencing first the optional from recv and then the unique_ptr. It sets
// ended only once recv yields nothing.
ui::Task<> collect(Receiver<std::unique_ptr<int>> rx, std::vector<int>& out, bool& ended) {
  while (auto value = co_await rx.recv()) out.push_back(**value);
  ended = true;
}

TEST(Channel, DeliversInOrderAndEndsWhenEverySenderIsGoneAndTheQueueIsEmpty) {
  Executor executor;
  // A move-only payload shows that values are moved through the channel, not copied.
  auto [tx, rx] = ui::channel<std::unique_ptr<int>>();
  std::vector<int> got;
  bool ended = false;
  // Values sent before the receiving task runs wait in the channel.
  EXPECT_FALSE(tx.send(std::make_unique<int>(1)));
  // spawn only schedules the task. Nothing is received until run_until_idle, by which time 1 is
  // already waiting in the queue.
  executor.spawn(collect(std::move(rx), got, ended));
  EXPECT_FALSE(tx.send(std::make_unique<int>(2)));
  executor.run_until_idle();
  EXPECT_EQ(got, (std::vector<int>{1, 2}));

  {
    // A copied sender counts as a second sender. The channel stays open until both are gone.
    Sender<std::unique_ptr<int>> second = tx;
    EXPECT_FALSE(second.send(std::make_unique<int>(3)));
    { auto gone = std::move(tx); }  // one of two senders gone: still open
    executor.run_until_idle();
    EXPECT_FALSE(ended);
    EXPECT_FALSE(second.send(std::make_unique<int>(4)));
  }  // the last sender goes with 4 still queued
  // The last sender is gone, but 4 is still delivered before recv yields nothing and ended becomes
  // true.
  executor.run_until_idle();
  EXPECT_EQ(got, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_TRUE(ended);
}

TEST(Channel, SendAfterTheReceiverIsGoneHandsTheValueBack) {
  auto [tx, rx] = ui::channel<std::unique_ptr<int>>();
  { auto gone = std::move(rx); }
  // With the receiver gone, send returns the value inside the optional instead of an empty one.
  auto back = tx.send(std::make_unique<int>(7));
  ASSERT_TRUE(back);
  EXPECT_EQ(**back, 7);
}

TEST(Channel, AnExplicitCloseRefusesSendsAndEndsOnceDrained) {
  // Closing from either end has the same effect. A later send gets its value back, while the
  // already queued 1 is still received before the channel ends.
  for (const bool close_at_sender : {true, false}) {
    Executor executor;
    auto [tx, rx] = ui::channel<std::unique_ptr<int>>();
    EXPECT_FALSE(tx.send(std::make_unique<int>(1)));
    if (close_at_sender) {
      tx.close();
    } else {
      rx.close();
    }
    EXPECT_TRUE(tx.send(std::make_unique<int>(2)));
    std::vector<int> got;
    bool ended = false;
    executor.spawn(collect(std::move(rx), got, ended));
    executor.run_until_idle();
    EXPECT_EQ(got, std::vector<int>{1});
    EXPECT_TRUE(ended);
  }
}

// The ends wait in process-wide slots until their users take them.
std::mutex g_sender_lock;
std::optional<Sender<std::string>> g_sender;
std::mutex g_receiver_lock;
std::optional<Receiver<std::string>> g_receiver;

ui::Task<> take_receiver_and_listen(std::vector<std::string>& out, bool& found) {
  std::optional<Receiver<std::string>> rx;
  {
    std::lock_guard lock(g_receiver_lock);
    // Moving out of a std::optional leaves it engaged with a moved-from receiver. The reset makes
    // the slot truly empty, so the next taker sees nothing.
    rx = std::move(g_receiver);
    g_receiver.reset();
  }
  // Records whether this taker found a receiver in the slot.
  found = rx.has_value();
  if (!rx) co_return;
  while (auto command = co_await rx->recv()) out.push_back(*command);
}

TEST(Channel, EndsCanWaitInMutexGuardedSlots) {
  Executor executor;
  {
    auto [tx, rx] = ui::channel<std::string>();
    std::lock_guard sender_lock(g_sender_lock);
    g_sender = std::move(tx);
    std::lock_guard receiver_lock(g_receiver_lock);
    g_receiver = std::move(rx);
  }
  {
    std::lock_guard lock(g_sender_lock);
    // The value is queued before any task holds the receiver, and it is delivered first once the
    // task runs.
    EXPECT_FALSE(g_sender->send("New"));  // sent before the task runs
  }
  std::vector<std::string> got;
  bool found = false;
  executor.spawn(take_receiver_and_listen(got, found));
  executor.run_until_idle();
  {
    std::lock_guard lock(g_sender_lock);
    EXPECT_FALSE(g_sender->send("Save"));
  }
  executor.run_until_idle();
  EXPECT_TRUE(found);
  EXPECT_EQ(got, (std::vector<std::string>{"New", "Save"}));

  bool second_found = true;
  std::vector<std::string> nothing;
  executor.spawn(take_receiver_and_listen(nothing, second_found));
  executor.run_until_idle();
  EXPECT_FALSE(second_found);  // the slot was emptied by the first taker
  // Empties the process-wide sender slot so that the sender does not outlive this test.
  std::lock_guard lock(g_sender_lock);
  g_sender.reset();
}

// Yields once before returning, so the result reaches the awaiting task on a later step.
ui::Task<int> add_later(int a, int b) {
  co_await ui::yield_now();
  co_return a + b;
}

// The exception thrown after the yield is rethrown at the co_await in the awaiting task.
ui::Task<int> fails() {
  co_await ui::yield_now();
  throw std::runtime_error("broken");
}

ui::Task<> compute(std::vector<std::string>& log) {
  const int sum = co_await add_later(2, 3);
  log.push_back("sum " + std::to_string(sum));
  try {
    co_await fails();
  } catch (const std::runtime_error& e) {
    log.push_back(std::string("caught ") + e.what());
  }
}

// Logs one entry per step. yield_now puts the task back in the queue for a later run.
ui::Task<> ticker(std::string name, int steps, std::vector<std::string>& log) {
  for (int i = 0; i < steps; ++i) {
    log.push_back(name + std::to_string(i));
    co_await ui::yield_now();
  }
}

TEST(ExecutorTest, RunsStepsOnlyWhenAskedAndWakesTheHost) {
  Executor executor;
  int wakes = 0;
  executor.set_waker([&] { ++wakes; });
  std::vector<std::string> log;
  executor.spawn(ticker("a", 2, log));
  executor.spawn(ticker("b", 2, log));
  EXPECT_TRUE(log.empty());
  // One wake per spawn, and no step has run yet.
  EXPECT_EQ(wakes, 2);
  // run_ready runs only the tasks that are ready when it is called and returns how many it ran.
  // Steps rescheduled by yield_now wait for the next call.
  EXPECT_EQ(executor.run_ready(), 2u);  // one step each: the steps they schedule wait
  EXPECT_EQ(log, (std::vector<std::string>{"a0", "b0"}));
  executor.run_until_idle();
  EXPECT_EQ(log, (std::vector<std::string>{"a0", "b0", "a1", "b1"}));
  // Both tickers finished, so the executor holds no tasks.
  EXPECT_EQ(executor.live_tasks(), 0u);
}

TEST(ExecutorTest, AwaitedTasksGiveTheirResultOrTheirException) {
  Executor executor;
  std::vector<std::string> log;
  executor.spawn(compute(log));
  executor.run_until_idle();
  EXPECT_EQ(log, (std::vector<std::string>{"sum 5", "caught broken"}));
}

// Its destructor marks when the coroutine frame holding it is destroyed.
struct Witness {
  bool* destroyed;
  ~Witness() { *destroyed = true; }
};

ui::Task<> wait_forever(Receiver<int> rx, bool& destroyed) {
  Witness witness{&destroyed};
  // tx stays alive, so recv never yields nothing and the task stays suspended.
  while (co_await rx.recv()) {
  }
}

TEST(ExecutorTest, DestroyingTheExecutorDestroysWaitingTasks) {
  bool destroyed = false;
  auto [tx, rx] = ui::channel<int>();
  {
    Executor executor;
    executor.spawn(wait_forever(std::move(rx), destroyed));
    executor.run_until_idle();
    // The suspended task still counts as live until the executor is destroyed.
    EXPECT_EQ(executor.live_tasks(), 1u);
  }
  EXPECT_TRUE(destroyed);
  // Destroying the task destroyed its receiver too, so send returns the 1 it was given.
  EXPECT_EQ(tx.send(1), std::optional<int>(1));  // its receiver went with the task
}

}  // namespace
