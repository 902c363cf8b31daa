// The editor's real root component and command task in the loopback host, for tests that drive
// it from a real browser. File-menu choices and file-dialog answers come from standard input
// (see test_commands.hpp); the end of standard input ends the program, so it never outlives
// the test that started it.
//
//   editor_over_loopback ASSETS_DIR
//
// Prints "e2e: url URL" once the page can be loaded, "e2e: dialog TITLE" for each file dialog
// and "e2e: done N" when the N-th menu choice has run to its end.

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include "component.hpp"
#include "file_dialogs.hpp"
#include "injecting_session.hpp"
#include "loopback_host.hpp"
#include "main/app.hpp"
#include "main/command_channel.hpp"
#include "main/editor_window.hpp"
#include "main/handle_menu_event.hpp"
#include "menu_events.hpp"
#include "queued_file_dialogs.hpp"
#include "runtime.hpp"
#include "site_files.hpp"
#include "test_commands.hpp"

namespace {

using namespace editor::e2e;

// Reads commands until standard input ends, then stops the host.
void read_commands(ui::LoopbackHost& host, InjectingSession& session, QueuedFileDialogs& dialogs,
                   const editor::MenuIds& ids) {
  int chosen = 0;
  std::string line;
  while (std::getline(std::cin, line)) {
    const auto command = parse_test_command(line, ids);
    if (!command) {
      std::cerr << "e2e: unknown command: " << line << '\n' << std::flush;
      continue;
    }
    if (const auto* answer = std::get_if<AnswerDialog>(&*command)) {
      dialogs.push(answer->path);
      continue;
    }
    const int number = ++chosen;
    session.inject([id = std::get<ChooseMenuItem>(*command).id] { ui::dispatch_menu_event({id}); },
                   [number] { std::cout << "e2e: done " << number << '\n'
                                        << std::flush; });
  }
  host.stop();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: editor_over_loopback ASSETS_DIR\n";
    return 2;
  }
  // Every log line reaches the test as it is written, also those written with printf.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  editor::open_command_channel();
  const editor::EditorMenu menu = editor::editor_menu();
  ui::install_menu_event_handler(
      [ids = menu.ids](ui::MenuEvent event) { editor::handle_menu_event(ids, std::move(event)); });
  QueuedFileDialogs dialogs;
  ui::set_file_dialog_backend(dialogs.backend());

  ui::Runtime runtime;
  runtime.mount(ui::component(&editor::App));
  InjectingSession session(runtime);

  ui::LoopbackOptions options;
  options.site = {ui::page_dir_beside_program(), std::filesystem::path(argv[1])};
  auto host = ui::LoopbackHost::start(session, options);
  if (!host) {
    std::cerr << "e2e: " << host.error().message << '\n';
    return 1;
  }
  std::cout << "e2e: url " << (*host)->url() << '\n' << std::flush;

  std::thread reader(read_commands, std::ref(**host), std::ref(session), std::ref(dialogs),
                     std::cref(menu.ids));
  (*host)->run();
  reader.join();
  return 0;
}
