// A writer's session in the window, with the real pointer and keys: New, a Say card from the
// canvas's menu, its line typed at full speed, a card deleted with Delete (never the Enter
// card), a card dragged by its title, and Save As through the real GTK save dialog.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "editor_window.hpp"
#include "saved_files.hpp"
#include "temp_dir.hpp"

namespace editor::desktop_testing {
namespace {

constexpr std::uint32_t kEnterTitle = 0x2f8f4e;
constexpr std::uint32_t kScriptTitle = 0xb7791f;

class DesktopWriterSession : public EditorWindowTest {
 protected:
  // Waits until the page point shows `colour`, keeping the screen as `name`.
  bool wait_for_colour(int x, int y, std::uint32_t colour, const std::string& name) {
    return wait_until([&] {
      const auto shot = screenshot(name);
      return shot && near_colour(page_pixel(*shot, x, y), colour);
    });
  }
};

TEST_F(DesktopWriterSession, TypesDeletesDragsAndSavesAsThroughTheDialog) {
  const ui::testing::TempDir folder("writer-session");
  const std::filesystem::path file = std::filesystem::canonical(folder.path()) / "first.toml";
  new_document();

  // A Say card whose top left stands where the menu was opened, its line typed at full speed.
  create_from_canvas_menu(300, 400, menu_item::kCreateSay, 3);
  ASSERT_TRUE(wait_for_colour(410, 417, kSayTitle, scratch_shot()));
  ASSERT_TRUE(click_page(300 + card_part::kLineFieldX, 400 + card_part::kLineFieldY));
  type_line("hello world");
  ASSERT_TRUE(screenshot("writer-typed.png"));

  // A Script card, selected by a click on its title and removed with Delete: its place shows
  // the canvas again. Its script field had the focus; the press on the title takes it to the
  // canvas, so Delete deletes the card and not a character.
  const auto before_script = screenshot("writer-before-script.png");
  ASSERT_TRUE(before_script);
  create_from_canvas_menu(800, 400, menu_item::kCreateScript, 4);
  ASSERT_TRUE(wait_for_colour(910, 417, kScriptTitle, "writer-script.png"));
  std::size_t from = out_mark();
  ASSERT_TRUE(click_page(900, 455));
  ASSERT_TRUE(editor_.wait_for_out("canvas: mouse up at (900, 455)", from));
  from = out_mark();
  ASSERT_TRUE(click_page(910, 417));
  ASSERT_TRUE(press_keys("Delete"));
  ASSERT_TRUE(editor_.wait_for_out("App: on_graph_changed called with 3 nodes", from));
  EXPECT_EQ(out_from(from).front(), "canvas: mouse up at (910, 417)");
  EXPECT_EQ(editor_.wait_for_out("Deleted node 3", from), from + 1);
  ASSERT_TRUE(wait_until([&] {
    const auto shot = screenshot("writer-script-deleted.png");
    return shot && shot->same_in(*before_script, page_area(780, 380, 260, 160));
  })) << "the deleted card is still drawn";

  // Delete with the Enter card selected does nothing; the press after it is the next line.
  from = out_mark();
  ASSERT_TRUE(click_page(40, 177));
  ASSERT_TRUE(press_keys("Delete"));
  ASSERT_TRUE(click_page(1300, 900));
  ASSERT_TRUE(editor_.wait_for_out("canvas: mouse up at (1300, 900)", from));
  EXPECT_EQ(out_from(from),
            (Lines{"canvas: mouse up at (40, 177)", "canvas: mouse down at (1300, 900)",
                   "canvas: mouse up at (1300, 900)"}));
  ASSERT_TRUE(wait_for_colour(40, 177, kEnterTitle, "writer-enter-kept.png"));

  // The Say card dragged by its title by (200, 150): half-way, the button still held, it
  // stands half-way; released, at the end.
  const int top = menu_bar_;
  ASSERT_TRUE(press_at(*window_, 410, 417 + top));
  ASSERT_TRUE(move_to(*window_, 410, 417 + top, 510, 492 + top, 5));
  EXPECT_TRUE(wait_for_colour(510, 492, kSayTitle, "writer-drag-half-way.png"));
  ASSERT_TRUE(move_to(*window_, 510, 492 + top, 610, 567 + top, 5));
  ASSERT_TRUE(release());
  ASSERT_TRUE(editor_.wait_for_out("canvas: mouse up at (610, 567)", from));
  ASSERT_TRUE(wait_until([&] {
    const auto shot = screenshot("writer-dragged.png");
    return shot && near_colour(page_pixel(*shot, 610, 567), kSayTitle) &&
           !near_colour(page_pixel(*shot, 410, 417), kSayTitle);
  })) << "the card did not follow the pointer";

  // Save As, the path typed into the real dialog.
  from = out_mark();
  save_as(file);
  EXPECT_EQ(out_from(from),
            (Lines{"SaveAs: Selected path: " + file.string(), "Save As command sent",
                   "SaveAs: Starting with path: " + file.string(), "SaveAs: Graph has 3 nodes",
                   "SaveAs: Writing to disk...", "Assigned new resource ID: 1",
                   "Saved to " + file.string(), "SaveAs: Complete."}));
  EXPECT_EQ(file_text(file),
            "id = 1\n"
            "entry_node_id = 0\n"
            "\n"
            "[[nodes]]\n"
            "id = 0\n"
            "say = [\"hello world\"]\n"
            "\n"
            "[nodes.meta]\n"
            "x = 500.0\n"
            "y = 550.0\n");
  EXPECT_EQ(file_text(file.parent_path() / "_meta.toml"), "id_counter = 1\n");
  ASSERT_TRUE(screenshot("writer-saved.png"));
}

}  // namespace
}  // namespace editor::desktop_testing
