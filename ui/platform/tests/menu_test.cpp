/*
 * Checks that menu items get distinct ids even with equal text while copies keep theirs, that
 * submenus keep entries in append order, and that the process-wide menu handler keeps only its
 * first install.
 */
#include "menu.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "menu_events.hpp"

namespace {

TEST(Menu, EveryCreatedItemHasItsOwnId) {
  std::set<std::string> ids;
  // Each temporary is a new item, so 100 creations give 100 ids, none empty.
  for (int i = 0; i < 100; ++i) ids.insert(ui::MenuItem("Same text").id());
  EXPECT_EQ(ids.size(), 100u);
  EXPECT_FALSE(ids.contains(""));

  const ui::MenuItem item("Open");
  const ui::MenuItem copy = item;
  EXPECT_EQ(copy.id(), item.id());  // a copy stands for the same item
}

TEST(Menu, SubmenuKeepsEntriesInOrder) {
  ui::MenuItem open("Open");
  ui::Submenu file("File");
  file.append(open)
      .append(ui::MenuSeparator{})
      .append(ui::AboutItem{"About", {"Name", "1.0", "(c) us", ""}})
      .append(ui::QuitItem{"Exit"});
  ui::MenuBar bar;
  bar.append(file);

  ASSERT_EQ(bar.submenus().size(), 1u);
  const auto& entries = bar.submenus()[0].entries();
  ASSERT_EQ(entries.size(), 4u);
  // append took a copy of open, and the copy kept its id.
  EXPECT_EQ(std::get<ui::MenuItem>(entries[0]).id(), open.id());
  EXPECT_TRUE(std::holds_alternative<ui::MenuSeparator>(entries[1]));
  EXPECT_EQ(std::get<ui::AboutItem>(entries[2]).metadata.version, "1.0");
  EXPECT_EQ(std::get<ui::QuitItem>(entries[3]).text, "Exit");
}

// One test only: the handler slot lives for the whole process.
TEST(MenuEvents, FirstInstalledHandlerWinsForever) {
  std::vector<std::string> first, second;
  ui::dispatch_menu_event({"before any handler"});  // dropped, not an error

  EXPECT_TRUE(ui::install_menu_event_handler([&](ui::MenuEvent e) { first.push_back(e.id); }));
  EXPECT_FALSE(ui::install_menu_event_handler([&](ui::MenuEvent e) { second.push_back(e.id); }));

  // The ids are plain strings handed through; the handler gets them whether or not such items
  // exist.
  ui::dispatch_menu_event({"menu-item-7"});
  ui::dispatch_menu_event({"menu-item-9"});
  EXPECT_EQ(first, (std::vector<std::string>{"menu-item-7", "menu-item-9"}));
  EXPECT_TRUE(second.empty());
}

}  // namespace
