#include "editor_window.hpp"

#include <chrono>

namespace editor::desktop_testing {

using namespace std::chrono_literals;

namespace {

constexpr std::uint32_t kExitTitle = 0xa33b3b;

std::size_t shown_windows_of_the_editor() {
  std::size_t count = 0;
  for (const char* title : {kTitle, "About Velmora Dialog Editor", "Open Dialog Resource (.toml)",
                            "Save Dialog Resource", "Save Dialog Resource As"}) {
    if (find_window(title)) ++count;
  }
  return count;
}

}  // namespace

bool near_colour(std::uint32_t a, std::uint32_t b, int by) {
  for (int shift : {0, 8, 16}) {
    const int d = static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff);
    if (d > by || d < -by) return false;
  }
  return true;
}

void EditorWindowTest::SetUp() {
  ASSERT_TRUE(editor_.started());
  ASSERT_TRUE(wait_until([&] { return (window_ = find_window(kTitle)).has_value(); }))
      << "no window titled " << kTitle;
  const auto geometry = window_geometry(*window_);
  ASSERT_TRUE(geometry);
  window_size_ = *geometry;
  menu_bar_ = window_size_.height - 1200;
  // The page is up once a press on the canvas comes back as the canvas's own line.
  ASSERT_TRUE(wait_until([&] {
    click_in(*window_, window_size_.width / 2, window_size_.height - 100);
    return editor_.wait_for_out("canvas: mouse down at ", 0, 1s).has_value();
  })) << "the canvas never reported a press";
  // Presses sent while the page was slow to answer may still be on their way. The page handles
  // events in order: once a last press, at a point of its own so that its line cannot be taken
  // for theirs, is released, no earlier one is left to show up among a test's own lines.
  const std::size_t from = out_mark();
  const int last_x = window_size_.width / 2 - 100;
  click_in(*window_, last_x, window_size_.height - 100);
  ASSERT_TRUE(editor_.wait_for_out("canvas: mouse up at (" + std::to_string(last_x) + ", " +
                                       std::to_string(window_size_.height - 100 - menu_bar_) + ")",
                                   from))
      << "the last press was not released";
}

std::string EditorWindowTest::press_seen_at(int x, int y) {
  const std::size_t from = out_mark();
  click_in(*window_, x, y);
  const auto line = editor_.wait_for_out("canvas: mouse down at ", from);
  if (!line) return "no press reported";
  // Its release too: a late line of this click must not land after the caller's next mark.
  editor_.wait_for_out("canvas: mouse up at ", *line);
  return editor_.out_lines()[*line];
}

void EditorWindowTest::choose_from_file_menu(int downs) {
  const std::size_t before = menus_shown();
  ASSERT_TRUE(click_in(*window_, 12, 8));
  ASSERT_TRUE(wait_until([&] { return menus_shown() > before; })) << "File did not open";
  std::string keys;
  for (int i = 0; i < downs; ++i) keys += "Down ";
  ASSERT_TRUE(press_keys(keys + "Return"));
}

void EditorWindowTest::new_document() {
  const std::size_t from = out_mark();
  choose_from_file_menu(1);
  ASSERT_TRUE(editor_.wait_for_out("App: on_graph_changed called with 2 nodes", from));
  // Drawn a moment after the batch leaves: the Exit card's title bar stands at (440, 160).
  ASSERT_TRUE(wait_until([&] {
    const auto shot = screenshot(scratch_shot());
    return shot && page_pixel(*shot, 600, 177) == kExitTitle;
  })) << "the blank document's cards were not drawn";
}

void EditorWindowTest::save_as(const std::filesystem::path& path) {
  const std::size_t from = out_mark();
  choose_from_file_menu(4);
  std::optional<std::string> dialog;
  ASSERT_TRUE(
      wait_until([&] { return (dialog = find_window("Save Dialog Resource As")).has_value(); }));
  // The dialog's name field has the keyboard; a whole path there names folder and file.
  ASSERT_TRUE(press_keys(*dialog, "ctrl+a"));
  ASSERT_TRUE(type_text(path.string()));
  // The chooser may turn Return down while it still reads the folder: press it until it closes.
  ASSERT_TRUE(wait_until(
      [&] {
        press_keys(*dialog, "Return");
        return wait_until([&] { return !find_window("Save Dialog Resource As"); }, 5s);
      },
      120s))
      << "the save dialog stayed open";
  ASSERT_TRUE(editor_.wait_for_out("SaveAs: Complete.", from)) << "the save did not end";
}

std::size_t EditorWindowTest::menus_shown() const {
  // Titled windows are not menus.
  const std::size_t all = shown_windows_of("velmora-dialog-editor");
  const std::size_t titled = shown_windows_of_the_editor();
  return all > titled ? all - titled : 0;
}

Lines EditorWindowTest::out_from(std::size_t first) const {
  const Lines all = editor_.out_lines();
  return Lines(all.begin() + static_cast<long>(std::min(first, all.size())), all.end());
}

bool EditorWindowTest::click_page(int x, int y, int button) {
  return click_in(*window_, x, y + menu_bar_, button);
}

void EditorWindowTest::drag_page(int from_x, int from_y, int to_x, int to_y) {
  ASSERT_TRUE(press_at(*window_, from_x, from_y + menu_bar_));
  ASSERT_TRUE(move_to(*window_, from_x, from_y + menu_bar_, to_x, to_y + menu_bar_, 10));
  ASSERT_TRUE(release());
}

void EditorWindowTest::create_from_canvas_menu(int x, int y, int item_dy, std::size_t nodes_after) {
  const std::size_t from = out_mark();
  ASSERT_TRUE(click_page(x, y, 3));
  ASSERT_TRUE(wait_for_menu(x, y, true, scratch_shot())) << "no menu at " << x << ", " << y;
  ASSERT_TRUE(click_page(x + 40, y + item_dy));
  ASSERT_TRUE(editor_.wait_for_out(
      "App: on_graph_changed called with " + std::to_string(nodes_after) + " nodes", from));
}

void EditorWindowTest::type_line(const std::string& text) {
  const std::size_t from = out_mark();
  ASSERT_TRUE(type_text(text));
  const auto inputs = [&] {
    std::size_t count = 0;
    for (const std::string& line : out_from(from)) {
      if (line.starts_with("App: on_graph_changed called with ")) ++count;
    }
    return count;
  };
  ASSERT_TRUE(wait_until([&] { return inputs() >= text.size(); }))
      << inputs() << " of " << text.size() << " inputs reported";
}

std::optional<Screenshot> EditorWindowTest::screenshot(const std::string& name) const {
  return take_screenshot(std::filesystem::path(SCREENSHOT_DIR) / name);
}

std::string EditorWindowTest::scratch_shot() const {
  return std::string(::testing::UnitTest::GetInstance()->current_test_suite()->name()) +
         "-wait.png";
}

std::uint32_t EditorWindowTest::page_pixel(const Screenshot& shot, int x, int y) const {
  return shot.pixel(window_size_.x + x, window_size_.y + menu_bar_ + y);
}

Geometry EditorWindowTest::page_area(int x, int y, int width, int height) const {
  return {window_size_.x + x, window_size_.y + menu_bar_ + y, width, height};
}

bool EditorWindowTest::our_menu_at(const Screenshot& shot, int x, int y) const {
  // Inside the border, above the first item and right of every label: the menu's own panel.
  return page_pixel(shot, x + 8, y + 2) == kMenuPanel &&
         page_pixel(shot, x + 160, y + 2) == kMenuPanel;
}

bool EditorWindowTest::wait_for_menu(int x, int y, bool shown, const std::string& name) {
  return wait_until([&] {
    const auto shot = screenshot(name);
    return shot && our_menu_at(*shot, x, y) == shown;
  });
}

}  // namespace editor::desktop_testing
