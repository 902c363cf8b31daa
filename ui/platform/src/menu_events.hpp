#pragma once
// The one process-wide receiver of menu choices.

#include <functional>
#include <string>

namespace ui {

struct MenuEvent {
  std::string id;  // the chosen item's id
};

using MenuEventHandler = std::function<void(MenuEvent)>;

// Only the first handler ever installed in the process is kept; later installs have no effect.
// Returns whether this call installed `handler`.
bool install_menu_event_handler(MenuEventHandler handler);

// Hands a menu choice to the installed handler, if there is one. Hosts call it on the main
// thread; the handler may open modal dialogs.
void dispatch_menu_event(MenuEvent event);

}  // namespace ui
