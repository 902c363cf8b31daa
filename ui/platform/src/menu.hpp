#pragma once
// The menu bar as the program describes it; a host turns it into native menus.

#include <string>
#include <variant>
#include <vector>

namespace ui {

// What the About item's box shows.
struct AboutMetadata {
  std::string name;
  std::string version;
  std::string copyright;
  std::string logo;  // a shipped asset shown as its picture ("icons/icon.ico"); empty: none
};

// A plain item. Its id is made when the item is created and is unique in the process;
// copies share it, since they stand for the same item.
class MenuItem {
 public:
  explicit MenuItem(std::string text, bool enabled = true);

  const std::string& id() const { return id_; }
  const std::string& text() const { return text_; }
  bool enabled() const { return enabled_; }

 private:
  std::string id_;
  std::string text_;
  bool enabled_;
};

struct MenuSeparator {};

// Shows the platform's about box; its choice never reaches program code.
struct AboutItem {
  std::string text;
  AboutMetadata metadata;
};

// Ends the program; its choice never reaches program code.
struct QuitItem {
  std::string text;
};

using MenuEntry = std::variant<MenuItem, MenuSeparator, AboutItem, QuitItem>;

class Submenu {
 public:
  explicit Submenu(std::string text, bool enabled = true);

  Submenu& append(MenuEntry entry);

  const std::string& text() const { return text_; }
  bool enabled() const { return enabled_; }
  const std::vector<MenuEntry>& entries() const { return entries_; }

 private:
  std::string text_;
  bool enabled_;
  std::vector<MenuEntry> entries_;
};

class MenuBar {
 public:
  MenuBar& append(Submenu submenu);

  const std::vector<Submenu>& submenus() const { return submenus_; }

 private:
  std::vector<Submenu> submenus_;
};

}  // namespace ui
