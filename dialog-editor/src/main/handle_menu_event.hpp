#pragma once

#include <string>

#include "menu_events.hpp"

namespace editor {

// The ids of the four File-menu items that reach the program's own code.
struct MenuIds {
  std::string new_file;
  std::string open;
  std::string save;
  std::string save_as;
};

// Turns a choice of New, Open, Save or Save As... into one command on `COMMAND_SENDER`; Open and
// Save As ask for their file first, and Open sends only a resource that read, parsed and
// validated. Any other id is ignored.
void handle_menu_event(const MenuIds& ids, ui::MenuEvent event);

}  // namespace editor
