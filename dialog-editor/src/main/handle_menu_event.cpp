#include "handle_menu_event.hpp"

#include "command_channel.hpp"
#include "log_line.hpp"
#include "read_resource_file.hpp"
#include "resource_file_dialogs.hpp"

namespace editor {

namespace {

// A failed send means the command task is gone: the command is dropped.
void send(const CommandSender& sender, AppCommand command) {
  (void)sender.send(std::move(command));
}

void open_file(const CommandSender& sender) {
  auto path = ask_file_to_open();
  if (!path) {
    log_out("Open file dialog was cancelled");
    return;
  }
  log_out("Selected file: " + path->string());
  auto resource = read_resource_file(*path);
  if (!resource) {
    log_err("Failed to parse DialogResource: " + resource.error().message);
    return;
  }
  send(sender, AppCommand{AppCommand::Open{std::move(*path), std::move(*resource)}});
  log_out("Open command sent");
}

void save_as(const CommandSender& sender) {
  auto path = ask_path_to_save_as();
  if (!path) {
    log_out("Save As dialog was cancelled");
    return;
  }
  log_out("SaveAs: Selected path: " + path->string());
  send(sender, AppCommand{AppCommand::SaveAs{std::move(*path)}});
  log_out("Save As command sent");
}

}  // namespace

void handle_menu_event(const MenuIds& ids, ui::MenuEvent event) {
  // A copy of the sending end, so the slot's lock is not held while a dialog is open: a menu
  // choice made meanwhile must never wait for it.
  const std::optional<CommandSender> sender = COMMAND_SENDER.copy();
  if (!sender) return;
  if (event.id == ids.new_file) {
    send(*sender, AppCommand{AppCommand::New{}});
    log_out("New file command sent");
  } else if (event.id == ids.open) {
    open_file(*sender);
  } else if (event.id == ids.save) {
    send(*sender, AppCommand{AppCommand::Save{}});
    log_out("Save command sent");
  } else if (event.id == ids.save_as) {
    save_as(*sender);
  }
}

}  // namespace editor
