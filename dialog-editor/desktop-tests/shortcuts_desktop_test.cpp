// The canvas's copy and paste keys pressed as real keys in WebKitGTK: Ctrl+C and Ctrl+V, and
// Super+C and Super+V (the desktop host counts Super as Meta), paste the selected card with its
// top left at the centre of the view.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "editor_window.hpp"
#include "saved_files.hpp"
#include "temp_dir.hpp"

namespace editor::desktop_testing {
namespace {

class DesktopShortcuts : public EditorWindowTest {
 protected:
  bool title_drawn_at(int x, int y, const std::string& name) {
    return wait_until([&] {
      const auto shot = screenshot(name);
      return shot && near_colour(page_pixel(*shot, x + card_part::kTitleX, y + card_part::kTitleY),
                                 kSayTitle);
    });
  }

  // The view panned by a drag on the empty canvas.
  void pan(int from_x, int from_y, int dx, int dy) {
    const std::size_t from = out_mark();
    drag_page(from_x, from_y, from_x + dx, from_y + dy);
    ASSERT_TRUE(editor_.wait_for_out("canvas: mouse up at (" + std::to_string(from_x + dx) + ", " +
                                         std::to_string(from_y + dy) + ")",
                                     from));
  }

  // Selects the card whose top left stands at the page point, copies it and pastes it with
  // the keys `modifier`+C and `modifier`+V; the lines they printed.
  Lines copy_and_paste(int x, int y, const std::string& modifier, const std::string& pasted_at) {
    const std::size_t from = out_mark();
    EXPECT_TRUE(click_page(x + card_part::kTitleX, y + card_part::kTitleY));
    EXPECT_TRUE(press_keys(modifier + "+c"));
    EXPECT_TRUE(press_keys(modifier + "+v"));
    EXPECT_TRUE(editor_.wait_for_out("Pasted node at " + pasted_at, from));
    return out_from(from);
  }
};

TEST_F(DesktopShortcuts, CtrlAndSuperCopyAndPasteTheSelectedCardAtTheCentreOfTheView) {
  const ui::testing::TempDir folder("shortcuts");
  const std::filesystem::path file = std::filesystem::canonical(folder.path()) / "pasted.toml";
  new_document();
  create_from_canvas_menu(300, 400, menu_item::kCreateSay, 3);
  ASSERT_TRUE(title_drawn_at(300, 400, scratch_shot()));
  ASSERT_TRUE(click_page(300 + card_part::kLineFieldX, 400 + card_part::kLineFieldY));
  type_line("hello");

  // Panned by (100, 40), the centre of the view is the graph point (700, 560); the card
  // stands at (400, 440) on the page.
  pan(1000, 900, 100, 40);
  ASSERT_TRUE(title_drawn_at(400, 440, scratch_shot()));
  EXPECT_EQ(
      copy_and_paste(400, 440, "ctrl", "(700, 560)"),
      (Lines{"canvas: mouse up at (510, 457)", "Copied node: Say #0",
             "App: on_graph_changed called with 4 nodes",
             "App: First real node original_id=0, title=Say #0", "Pasted node at (700, 560)"}));
  EXPECT_TRUE(title_drawn_at(800, 600, "shortcuts-ctrl-pasted.png"));

  // Panned by (-200, -100) more, the centre is (900, 660) and the copy stands at (600, 500);
  // nothing is drawn at the centre until the Super keys paste the copy's copy there.
  pan(1300, 1000, -200, -100);
  ASSERT_TRUE(title_drawn_at(600, 500, "shortcuts-panned.png"));
  const auto before = screenshot("shortcuts-panned.png");
  ASSERT_TRUE(before);
  EXPECT_FALSE(near_colour(page_pixel(*before, 800 + card_part::kTitleX, 600 + card_part::kTitleY),
                           kSayTitle));
  EXPECT_EQ(
      copy_and_paste(600, 500, "super", "(900, 660)"),
      (Lines{"canvas: mouse up at (710, 517)", "Copied node: Say #1",
             "App: on_graph_changed called with 5 nodes",
             "App: First real node original_id=0, title=Say #0", "Pasted node at (900, 660)"}));
  EXPECT_TRUE(title_drawn_at(800, 600, "shortcuts-super-pasted.png"));

  // The saved file holds the three cards with the typed line, where the keys put them.
  save_as(file);
  const std::string text = file_text(file);
  for (const char* part :
       {"x = 300.0\ny = 400.0\n", "x = 700.0\ny = 560.0\n", "x = 900.0\ny = 660.0\n"}) {
    EXPECT_NE(text.find(part), std::string::npos) << part << " not in\n" << text;
  }
  std::size_t lines = 0;
  for (std::size_t at = text.find("say = [\"hello\"]"); at != std::string::npos;
       at = text.find("say = [\"hello\"]", at + 1)) {
    ++lines;
  }
  EXPECT_EQ(lines, 3u) << text;
}

}  // namespace
}  // namespace editor::desktop_testing
