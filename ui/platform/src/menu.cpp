/*
 * Builds the menu description: each MenuItem gets a fresh id from a process-wide counter, while
 * Submenu and MenuBar only collect their entries in append order and return themselves for
 * chaining.
 */
#include "menu.hpp"

#include <atomic>

namespace ui {

namespace {

std::string next_item_id() {
  static std::atomic<unsigned long long> counter{0};
  // Pre-increment makes the first id menu-item-1, and the atomic counter keeps items made on
  // different threads from sharing an id.
  return "menu-item-" + std::to_string(++counter);
}

}  // namespace

MenuItem::MenuItem(std::string text, bool enabled)
    : id_(next_item_id()), text_(std::move(text)), enabled_(enabled) {}

Submenu::Submenu(std::string text, bool enabled) : text_(std::move(text)), enabled_(enabled) {}

Submenu& Submenu::append(MenuEntry entry) {
  entries_.push_back(std::move(entry));
  return *this;
}

MenuBar& MenuBar::append(Submenu submenu) {
  submenus_.push_back(std::move(submenu));
  return *this;
}

}  // namespace ui
