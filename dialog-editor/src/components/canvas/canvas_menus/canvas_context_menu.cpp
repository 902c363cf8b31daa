/*
 * Builds the empty canvas's right-click menu at the click point: the paste item, a separator, a
 * header, then one button per kind in kCreateItems, in that order.
 */
#include "canvas_context_menu.hpp"

#include <array>

#include "menu_root.hpp"
#include "paste_node_item.hpp"

namespace editor {
namespace {

// The label shown on the button and the kind passed to on_create.
struct CreateItem {
  const char* label;
  NodeKind kind;
};

// Enter is never created: a graph has exactly one.
constexpr std::array<CreateItem, 6> kCreateItems = {{
    {"Exit", NodeKind::Exit},
    {"Say", NodeKind::Say},
    {"Random Say", NodeKind::RandomSay},
    {"Script", NodeKind::Script},
    {"Script Resource", NodeKind::ScriptRes},
    {"Choose", NodeKind::Choose},
}};

}  // namespace

ui::Element CanvasContextMenu(const CanvasContextMenuProps& props) {
  using namespace ui::html;
  return menu_root("context-menu", props.x, props.y)(
      paste_node_item(props.can_paste, props.x, props.y, props.on_paste, props.on_close),
      div().cls("context-menu-separator"), div().cls("context-menu-header")("Create Node"),
      ui::each(kCreateItems, [&](const CreateItem& item) {
        return button()
            .cls("context-menu-item")
            .on_click([kind = item.kind, on_create = props.on_create, on_close = props.on_close] {
              on_create(kind);
              on_close();
            })(item.label);
      }));
}

}  // namespace editor
