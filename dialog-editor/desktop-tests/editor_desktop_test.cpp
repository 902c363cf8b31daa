// The real editor in an X server: its window, its web view's size, its File menu, New, About
// and Exit, driven by real X input as a user would.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "editor_window.hpp"

namespace editor::desktop_testing {
namespace {

class EditorDesktop : public EditorWindowTest {};

// Colours of icons/icon.ico.
constexpr std::uint32_t kIconLink = 0xfbbf24;
constexpr std::uint32_t kIconAccent = 0x38bdf8;

TEST_F(EditorDesktop, TheWindowIsFoundByItsTitleAndItsWebViewMeasures1600By1200) {
  EXPECT_EQ(window_size_.width, 1600);
  const int menu_bar = window_size_.height - 1200;
  EXPECT_GT(menu_bar, 0);  // the menu bar lies outside the web view
  // The web view's first and last pixels: its top left below the menu bar, its bottom right in
  // the window's corner.
  EXPECT_EQ(press_seen_at(0, menu_bar), "canvas: mouse down at (0, 0)");
  EXPECT_EQ(press_seen_at(window_size_.width - 1, window_size_.height - 1),
            "canvas: mouse down at (1599, 1199)");
  // A pixel higher is the menu bar: no press reaches the page.
  const std::size_t from = editor_.out_lines().size();
  click_in(*window_, 300, menu_bar - 1);
  press_seen_at(5, menu_bar + 5);
  const Lines lines = out_from(from);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "canvas: mouse down at (5, 5)");
}

TEST_F(EditorDesktop, TheFileMenuListsItsEntriesInOrderAndEachDoesItsPart) {
  // The open menu, for people to look at.
  const std::size_t before = menus_shown();
  ASSERT_TRUE(click_in(*window_, 12, 8));
  ASSERT_TRUE(wait_until([&] { return menus_shown() > before; }));
  const auto menu_shot = take_screenshot(SCREENSHOT_DIR "/file-menu.png");
  ASSERT_TRUE(menu_shot);
  EXPECT_GT(menu_shot->distinct_colours({0, 0, 300, 250}), 8u);
  ASSERT_TRUE(press_keys("Escape"));
  ASSERT_TRUE(wait_until([&] { return menus_shown() == before; }));

  // 1: New.
  std::size_t from = editor_.out_lines().size();
  choose_from_file_menu(1);
  ASSERT_TRUE(editor_.wait_for_out("App: on_graph_changed called with 2 nodes", from));
  EXPECT_EQ(editor_.wait_for_out("New file command sent", from), from);

  // 2: Open, whose dialog is cancelled.
  from = editor_.out_lines().size();
  choose_from_file_menu(2);
  std::optional<std::string> dialog;
  ASSERT_TRUE(wait_until(
      [&] { return (dialog = find_window("Open Dialog Resource (.toml)")).has_value(); }));
  ASSERT_TRUE(press_keys(*dialog, "Escape"));
  ASSERT_TRUE(editor_.wait_for_out("Open file dialog was cancelled", from));

  // 3: Save: the blank document has no path, so its dialog asks for one.
  const std::size_t err_from = editor_.err_lines().size();
  from = editor_.out_lines().size();
  choose_from_file_menu(3);
  ASSERT_TRUE(
      wait_until([&] { return (dialog = find_window("Save Dialog Resource")).has_value(); }));
  ASSERT_TRUE(press_keys(*dialog, "Escape"));
  ASSERT_TRUE(editor_.wait_for_err("Save cancelled - no path selected", err_from));
  EXPECT_EQ(out_from(from),
            (Lines{"Save command sent", "Save: Starting save process...", "Save: Graph has 2 nodes",
                   "Save: No path set, showing Save As dialog..."}));

  // 4: Save As..., cancelled.
  from = editor_.out_lines().size();
  choose_from_file_menu(4);
  ASSERT_TRUE(
      wait_until([&] { return (dialog = find_window("Save Dialog Resource As")).has_value(); }));
  ASSERT_TRUE(press_keys(*dialog, "Escape"));
  ASSERT_TRUE(editor_.wait_for_out("Save As dialog was cancelled", from));

  // 5 and 6, About and Exit, have tests of their own.
}

TEST_F(EditorDesktop, NewShowsTheCanvasWithItsCards) {
  const auto before = take_screenshot(SCREENSHOT_DIR "/before-new.png");
  ASSERT_TRUE(before);
  const std::size_t from = editor_.out_lines().size();
  choose_from_file_menu(1);
  ASSERT_TRUE(editor_.wait_for_out("App: on_graph_changed called with 2 nodes", from));
  const Geometry view{0, window_size_.height - 1200, 1600, 1200};
  // Right of where the menu was: the X server keeps no copy of what a closed menu covered, so
  // that corner shows the menu until the page is drawn again.
  const Geometry cards{400, window_size_.height - 1200, 1200, 400};
  std::optional<Screenshot> after;
  // The page draws the new cards a moment after the batch leaves.
  ASSERT_TRUE(wait_until([&] {
    after = take_screenshot(SCREENSHOT_DIR "/after-new.png");
    return after && !after->same_in(*before, cards);
  })) << "no cards were drawn";
  EXPECT_GT(after->distinct_colours(view), 16u);
}

TEST_F(EditorDesktop, AboutOpensItsBoxAndSendsNoCommand) {
  const std::size_t from = editor_.out_lines().size();
  choose_from_file_menu(5);
  std::optional<std::string> about;
  ASSERT_TRUE(
      wait_until([&] { return (about = find_window("About Velmora Dialog Editor")).has_value(); }));
  // The box shows the program's icon: its link's amber and its title bars' blue, drawn at the
  // icon's own size, are in the box once it is drawn.
  const auto geometry = window_geometry(*about);
  ASSERT_TRUE(geometry);
  const auto icon_pixels = [&](const Screenshot& shot, std::uint32_t colour) {
    std::size_t count = 0;
    for (int y = geometry->y; y < geometry->y + geometry->height; ++y) {
      for (int x = geometry->x; x < geometry->x + geometry->width; ++x) {
        if (shot.pixel(x, y) == colour) ++count;
      }
    }
    return count;
  };
  std::optional<Screenshot> shot;
  EXPECT_TRUE(wait_until([&] {
    shot = take_screenshot(SCREENSHOT_DIR "/about.png");
    return shot && icon_pixels(*shot, kIconLink) > 0 && icon_pixels(*shot, kIconAccent) > 0;
  })) << "the About box does not show the program's icon";
  ASSERT_TRUE(press_keys(*about, "Escape"));
  ASSERT_TRUE(wait_until([&] { return !find_window("About Velmora Dialog Editor"); }));
  EXPECT_EQ(out_from(from), Lines{});
  // Nothing was waiting in the channel: the next command is handled first.
  choose_from_file_menu(1);
  ASSERT_TRUE(editor_.wait_for_out("App: on_graph_changed called with 2 nodes", from));
  const Lines lines = out_from(from);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "New file command sent");
  EXPECT_EQ(lines[1], "Created new blank DialogResource");
}

TEST_F(EditorDesktop, ExitEndsTheProgram) {
  const std::size_t from = editor_.out_lines().size();
  choose_from_file_menu(6);
  EXPECT_EQ(editor_.wait_for_exit(), 0);
  EXPECT_EQ(out_from(from), Lines{});
  EXPECT_FALSE(find_window(kTitle));
}

}  // namespace
}  // namespace editor::desktop_testing
