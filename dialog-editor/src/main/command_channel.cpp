/*
 * Defines the two process-wide slots and fills them with the two ends of one fresh channel.
 */
#include "command_channel.hpp"

namespace editor {

CommandSlot<CommandSender> COMMAND_SENDER;
CommandSlot<CommandReceiver> COMMAND_RECEIVER;

void open_command_channel() {
  auto [sender, receiver] = ui::channel<AppCommand>();
  COMMAND_SENDER.store(std::move(sender));
  COMMAND_RECEIVER.store(std::move(receiver));
}

}  // namespace editor
