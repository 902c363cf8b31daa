/*
 * Runs the command channel's receiving end as a UI task. Each AppCommand is matched by its
 * alternative and handled in full, through the document or save functions, before the next command
 * is awaited. Only one loop can hold the receiver, so a second call logs the failure and ends.
 */
#include "run_command_loop.hpp"

#include <type_traits>
#include <variant>

#include "command_channel.hpp"
#include "document_commands.hpp"
#include "log_line.hpp"
#include "save_commands.hpp"

namespace editor {

namespace {

void handle(const AppState& state, AppCommand command) {
  std::visit(
      [&](auto& c) {
        using C = std::decay_t<decltype(c)>;
        if constexpr (std::is_same_v<C, AppCommand::New>) {
          new_document(state);
        } else if constexpr (std::is_same_v<C, AppCommand::Open>) {
          // The command is owned by this call, so its path and parsed resource are moved on rather
          // than copied.
          open_document(state, std::move(c.path), std::move(c.resource));
        } else if constexpr (std::is_same_v<C, AppCommand::Save>) {
          save(state);
        } else {
          save_as(state, std::move(c.path));
        }
      },
      command.value);
}

}  // namespace

ui::Task<> run_command_loop(AppState state) {
  std::optional<CommandReceiver> receiver = COMMAND_RECEIVER.take();
  if (!receiver) {
    log_err("Failed to get command receiver");
    co_return;
  }
  while (auto command = co_await receiver->recv()) handle(state, std::move(*command));
}

}  // namespace editor
