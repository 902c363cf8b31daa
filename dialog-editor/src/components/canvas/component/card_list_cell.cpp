#include "card_list_cell.hpp"

#include "hooks.hpp"

namespace editor {

CardListCell CardListCell::use() {
  ui::Signal<std::vector<GraphNode>> nodes = ui::use_signal(std::vector<GraphNode>{});
  const auto& changes = ui::use_hook([] { return std::make_shared<CardChanges>(); });
  return CardListCell(std::move(nodes), changes);
}

}  // namespace editor
