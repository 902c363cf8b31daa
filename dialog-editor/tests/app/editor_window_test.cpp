/*
 * Checks the window settings that editor_window builds: title, size and the flag that keeps it
 * above other windows. Also checks the File menu that editor_menu builds, its entries in order,
 * and the ids that MenuIds hands to the event handler.
 */
#include "main/editor_window.hpp"

#include <gtest/gtest.h>

#include <set>

namespace editor {
namespace {

// Turns a menu entry into a comparable string: plain items by their text plus a disabled mark,
// about and quit items by a prefix, and anything else as three dashes, which is what the
// separators show as in the expected list.
std::string describe(const ui::MenuEntry& entry) {
  if (const auto* item = std::get_if<ui::MenuItem>(&entry)) {
    return item->text() + (item->enabled() ? "" : " (disabled)");
  }
  if (const auto* about = std::get_if<ui::AboutItem>(&entry)) return "about: " + about->text;
  if (const auto* quit = std::get_if<ui::QuitItem>(&entry)) return "quit: " + quit->text;
  return "---";
}

TEST(EditorWindow, IsTitledAndSizedForTheWebView) {
  const ui::WindowConfig window = editor_window();
  EXPECT_EQ(window.title, "Velmora Dialog Editor v0.1");
  EXPECT_EQ(window.width, 1600);
  EXPECT_EQ(window.height, 1200);
  EXPECT_FALSE(window.kept_above);
}

TEST(EditorMenu, HoldsTheEightFileEntriesAndTheHandlerKnowsThePlainOnes) {
  const EditorMenu menu = editor_menu();
  ASSERT_EQ(menu.bar.submenus().size(), 1u);
  const ui::Submenu& file = menu.bar.submenus()[0];
  EXPECT_EQ(file.text(), "File");
  EXPECT_TRUE(file.enabled());
  std::vector<std::string> entries;
  for (const ui::MenuEntry& entry : file.entries()) entries.push_back(describe(entry));
  EXPECT_EQ(entries,
            (std::vector<std::string>{"New", "Open", "---", "Save", "Save As...", "---",
                                      "about: About Velmora Dialog Editor", "quit: Exit"}));

  const auto& e = file.entries();
  EXPECT_EQ(menu.ids.new_file, std::get<ui::MenuItem>(e[0]).id());
  EXPECT_EQ(menu.ids.open, std::get<ui::MenuItem>(e[1]).id());
  EXPECT_EQ(menu.ids.save, std::get<ui::MenuItem>(e[3]).id());
  EXPECT_EQ(menu.ids.save_as, std::get<ui::MenuItem>(e[4]).id());
  // The four plain ids must all differ, or the handler could not tell those entries apart; equal
  // ids would make this set smaller than four.
  EXPECT_EQ(
      (std::set<std::string>{menu.ids.new_file, menu.ids.open, menu.ids.save, menu.ids.save_as})
          .size(),
      4u);

  const ui::AboutMetadata& about = std::get<ui::AboutItem>(e[6]).metadata;
  EXPECT_EQ(about.name, "Velmora Dialog Editor");
  EXPECT_EQ(about.version, "0.1.0");
}

}  // namespace
}  // namespace editor
