#pragma once
// A test fixture holding the real editor in the test's X server: its window found, its page up,
// and what a person does there with the pointer, the File menu and the save dialog. Page
// coordinates are the web view's, which the canvas prints; window coordinates add the menu bar.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "editor_process.hpp"
#include "x_session.hpp"

namespace editor::desktop_testing {

using Lines = std::vector<std::string>;

inline constexpr const char* kTitle = "Velmora Dialog Editor v0.1";

// Colours of the shipped stylesheets, as the screen shows them.
inline constexpr std::uint32_t kMenuPanel = 0x2b2f39;
inline constexpr std::uint32_t kSayTitle = 0x3565b8;

// Whether two colours differ by at most `by` in each channel: a selection's tint leaves a card's
// colour near its own.
bool near_colour(std::uint32_t a, std::uint32_t b, int by = 24);

class EditorWindowTest : public ::testing::Test {
 protected:
  void SetUp() override;

  // The position of a click in the page, as the canvas reports its press; waits for its release.
  std::string press_seen_at(int x, int y);

  // Opens File by a click on the menu bar and picks the entry `downs` key presses down (the
  // keys skip separators).
  void choose_from_file_menu(int downs);
  // File > New, waited for until the blank document's two cards are drawn.
  void new_document();
  // File > Save As... with `path` typed into the save dialog; waits for the save to end.
  void save_as(const std::filesystem::path& path);

  // Shown windows of the program that have no title: its open menus.
  std::size_t menus_shown() const;

  Lines out_from(std::size_t first) const;
  std::size_t out_mark() const { return editor_.out_lines().size(); }

  // Pointer input at a point of the page.
  bool click_page(int x, int y, int button = 1);
  // A card or the canvas dragged with the left button from one page point to another, in steps.
  void drag_page(int from_x, int from_y, int to_x, int to_y);

  // A right-click on the empty canvas and a click on the item `item_dy` below the menu's top.
  void create_from_canvas_menu(int x, int y, int item_dy, std::size_t nodes_after);

  // Types `text` at full speed into the focused line field of a card and waits until the page
  // has reported every key's input (the canvas reports the graph once per input). WebKit
  // sends a press on to the page ahead of keys it still holds, so the next press waits for
  // this.
  void type_line(const std::string& text);

  // The screen, kept as `name` in the build folder.
  std::optional<Screenshot> screenshot(const std::string& name) const;
  // A name for screenshots taken only to wait on, one per suite (suites may run at once).
  std::string scratch_shot() const;
  // The screen pixel under a page point.
  std::uint32_t page_pixel(const Screenshot& shot, int x, int y) const;
  Geometry page_area(int x, int y, int width, int height) const;
  // Whether one of the canvas's own menus stands with its top left at the page point.
  bool our_menu_at(const Screenshot& shot, int x, int y) const;
  // Waits until the screen shows (or no longer shows) our menu there.
  bool wait_for_menu(int x, int y, bool shown, const std::string& name);

  EditorProcess editor_{EDITOR_PROGRAM};
  std::optional<std::string> window_;
  Geometry window_size_;
  int menu_bar_ = 0;
};

// Offsets of the menus' items below the menu's top, with the shipped stylesheets.
namespace menu_item {
inline constexpr int kPaste = 18;
inline constexpr int kSeparator = 36;
inline constexpr int kHeader = 53;
inline constexpr int kCreateExit = 75;
inline constexpr int kCreateSay = 102;
inline constexpr int kCreateScript = 156;
inline constexpr int kCopyNode = 55;
inline constexpr int kDeleteNode = 82;
inline constexpr int kClearPort = 18;
}  // namespace menu_item

// A card's parts, from its top left in page coordinates (a card of the default width).
namespace card_part {
inline constexpr int kTitleX = 110;
inline constexpr int kTitleY = 17;
inline constexpr int kLineFieldX = 95;
inline constexpr int kLineFieldY = 90;
inline constexpr int kPortY = 59;  // of a line card of the default height
inline constexpr int kInputPortX = -8;
inline constexpr int kOutputPortX = 228;
}  // namespace card_part

}  // namespace editor::desktop_testing
