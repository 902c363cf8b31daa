#pragma once
// Looking at the test's X server from outside the program: windows by title, real pointer and
// key input through xdotool (XTEST), and screenshots.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace editor::desktop_testing {

struct Geometry {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// A shown window whose title is exactly `title`.
std::optional<std::string> find_window(const std::string& title);
std::optional<Geometry> window_geometry(const std::string& window);

// A button (1 left, 3 right) pressed and released at (x, y) of `window`.
bool click_in(const std::string& window, int x, int y, int button = 1);
// A drag in parts, so that a test can look at the screen while the button is held: the left
// button pressed at (x, y) of `window`, the pointer moved from one point to another in `steps`
// equal steps, the button released.
bool press_at(const std::string& window, int x, int y);
bool move_to(const std::string& window, int from_x, int from_y, int x, int y, int steps);
bool release();
// Types `text` into whatever has the keyboard, with no pause between the keys.
bool type_text(const std::string& text);
// How many windows of the program with this class name are shown: its main window, its
// dialogs, and any GTK menu it pops up (a window of its own).
std::size_t shown_windows_of(const std::string& class_name);
// Gives `window` the input focus (the server runs no window manager), then types `keys` (an
// xdotool key list such as "Down Down Return").
bool press_keys(const std::string& window, const std::string& keys);
// Keys to whatever has the keyboard now (an open menu holds it).
bool press_keys(const std::string& keys);

struct Screenshot {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // row by row

  // The colour at (x, y) as 0xRRGGBB.
  std::uint32_t pixel(int x, int y) const;
  // How many different colours the area holds.
  std::size_t distinct_colours(const Geometry& area) const;
  // Whether both show the same in the area (of the same screen size).
  bool same_in(const Screenshot& other, const Geometry& area) const;
  bool operator==(const Screenshot&) const = default;
};

// The whole screen, also kept as `png` for people to look at.
std::optional<Screenshot> take_screenshot(const std::filesystem::path& png);

}  // namespace editor::desktop_testing
