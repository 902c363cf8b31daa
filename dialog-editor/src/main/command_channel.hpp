#pragma once
// The command channel's two ends wait in process-wide slots from start-up until their users
// take them; they are the program's only process-wide state of its own.

#include <mutex>
#include <optional>
#include <utility>

#include "app_command.hpp"
#include "channel.hpp"

namespace editor {

// An optional value behind a lock; each call locks only for its own duration.
template <class T>
class CommandSlot {
 public:
  // Drops whatever the slot held before.
  void store(T value) {
    std::lock_guard lock(mutex_);
    value_.emplace(std::move(value));
  }

  // Leaves the slot empty.
  std::optional<T> take() {
    std::lock_guard lock(mutex_);
    return std::exchange(value_, std::nullopt);
  }

  // A copy of the content, so that nothing is held while the copy is used.
  std::optional<T> copy() const {
    std::lock_guard lock(mutex_);
    return value_;
  }

 private:
  mutable std::mutex mutex_;
  std::optional<T> value_;
};

using CommandSender = ui::Sender<AppCommand>;
using CommandReceiver = ui::Receiver<AppCommand>;

extern CommandSlot<CommandSender> COMMAND_SENDER;
extern CommandSlot<CommandReceiver> COMMAND_RECEIVER;

// A new channel whose ends are parked in the two slots, one lock at a time.
void open_command_channel();

}  // namespace editor
