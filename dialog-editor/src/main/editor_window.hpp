#pragma once
// The main window and its File menu, as the program describes them to the host.

#include "handle_menu_event.hpp"
#include "menu.hpp"
#include "window_config.hpp"

namespace editor {

// "Velmora Dialog Editor v0.1"; the web view's own area is 1600 by 1200.
ui::WindowConfig editor_window();

struct EditorMenu {
  ui::MenuBar bar;
  MenuIds ids;  // of the items that the handler knows
};

// One submenu "File": New, Open, a separator, Save, Save As..., a separator, the About item and
// the quit item "Exit"; none with a shortcut.
EditorMenu editor_menu();

}  // namespace editor
