// The editor's entry: the command channel, the window with its File menu, and `App` in it.

#include <cstdio>

#include "app.hpp"
#include "command_channel.hpp"
#include "component.hpp"
#include "editor_window.hpp"
#include "handle_menu_event.hpp"
#include "menu_events.hpp"
#include "process_signals.hpp"
#include "run_desktop.hpp"
#include "runtime.hpp"
#include "site_files.hpp"

int main() {
  // A running account: each line shows as it is written, in step with the error stream.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  editor::ignore_file_size_signal();
  editor::open_command_channel();
  const ui::WindowConfig window = editor::editor_window();
  editor::EditorMenu menu = editor::editor_menu();
  // Installed before the host starts, so that every menu choice reaches this handler.
  ui::install_menu_event_handler(
      [ids = menu.ids](ui::MenuEvent event) { editor::handle_menu_event(ids, std::move(event)); });

  ui::Runtime runtime;
  runtime.mount(ui::component(&editor::App));
  // The page and the assets are shipped beside the program.
  const std::filesystem::path page = ui::page_dir_beside_program();
  return ui::run_desktop(window, menu.bar, runtime,
                         ui::SiteDirs{page, page.parent_path() / "assets"});
}
