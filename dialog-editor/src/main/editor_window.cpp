/*
 * Describes the main window and builds the File menu, returning the bar together with the ids of
 * the items the menu handler dispatches on.
 */
#include "editor_window.hpp"

#include "program_icon.hpp"

namespace editor {

ui::WindowConfig editor_window() {
  return {"Velmora Dialog Editor v0.1", 1600, 1200, false};
}

EditorMenu editor_menu() {
  ui::AboutItem about{
      "About Velmora Dialog Editor",
      {"Velmora Dialog Editor", "0.1.0", "Copyright \u00a9 the Velmora team", kProgramIcon}};
  const ui::MenuItem new_file("New");
  const ui::MenuItem open("Open");
  const ui::MenuItem save("Save");
  const ui::MenuItem save_as("Save As...");
  // About and Exit are left out of the ids, so handle_menu_event ignores their events.
  EditorMenu menu{{}, {new_file.id(), open.id(), save.id(), save_as.id()}};

  ui::Submenu file("File");
  file.append(new_file)
      .append(open)
      .append(ui::MenuSeparator{})
      .append(save)
      .append(save_as)
      .append(ui::MenuSeparator{})
      .append(std::move(about))
      .append(ui::QuitItem{"Exit"});
  menu.bar.append(std::move(file));
  return menu;
}

}  // namespace editor
