/*
 * Builds a port's one-item menu: a button that clears the port and then closes the menu, labelled
 * Clear Input(s) for an input and Clear Output for every other kind.
 */
#include "port_context_menu.hpp"

#include "menu_root.hpp"

namespace editor {

ui::Element PortContextMenu(const PortContextMenuProps& props) {
  return menu_root("context-menu port-context-menu", props.x, props.y)(
      ui::html::button()
          .cls("context-menu-item context-menu-item-danger")
          .on_click([on_clear = props.on_clear, on_close = props.on_close] {
            on_clear();
            on_close();
          })(props.kind == PortKind::Input ? "Clear Input(s)" : "Clear Output"));
}

}  // namespace editor
