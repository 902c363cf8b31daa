/*
 * Builds a card's context menu inside the shared menu box: the shared paste item, a separator,
 * then Copy Node and Delete Node. A click on copy or delete runs its action first and then closes
 * the menu. Copy and delete both go disabled for the Enter card.
 */
#include "node_context_menu.hpp"

#include "menu_root.hpp"
#include "paste_node_item.hpp"

namespace editor {
namespace {

// The Enter card is never copied or deleted: its items stay disabled and without a handler.
ui::Element node_item(const char* label, const char* enabled_class, bool is_enter,
                      const ui::Callback<>& action, const ui::Callback<>& on_close) {
  ui::Tag item = ui::html::button();
  if (is_enter) {
    item.cls("context-menu-item context-menu-item-disabled").disabled(true);
  } else {
    item.cls(enabled_class).on_click([action, on_close] {
      action();
      on_close();
    });
  }
  return item(label);
}

}  // namespace

// Paste gets the menu's own (x, y), the client pixels of the right-click that opened it.
ui::Element NodeContextMenu(const NodeContextMenuProps& props) {
  return menu_root("context-menu", props.x, props.y)(
      paste_node_item(props.can_paste, props.x, props.y, props.on_paste, props.on_close),
      ui::html::div().cls("context-menu-separator"),
      node_item("Copy Node", "context-menu-item", props.is_enter, props.on_copy, props.on_close),
      node_item("Delete Node", "context-menu-item context-menu-item-danger", props.is_enter,
                props.on_delete, props.on_close));
}

}  // namespace editor
