/*
 * Emits the head's icon link and stylesheet links; the stylesheets appear in the order the page
 * loads them.
 */
#include "app_head_links.hpp"

#include "program_icon.hpp"

namespace editor {

ui::Element app_head_links() {
  return ui::fragment(
      ui::head_link("icon", kProgramIcon), ui::head_link("stylesheet", "styling/main.css"),
      ui::head_link("stylesheet", "tailwind.css"), ui::head_link("stylesheet", "styling/node.css"),
      ui::head_link("stylesheet", "styling/canvas.css"));
}

}  // namespace editor
