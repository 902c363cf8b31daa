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

// Button 1 pressed and released at (x, y) of `window`.
bool click_in(const std::string& window, int x, int y);
// Gives `window` the input focus (the server runs no window manager), then types `keys` (an
// xdotool key list such as "Down Down Return").
bool press_keys(const std::string& window, const std::string& keys);
// Keys to whatever has the keyboard now (an open menu holds it).
bool press_keys(const std::string& keys);

struct Screenshot {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // row by row

  // How many different colours the area holds.
  std::size_t distinct_colours(const Geometry& area) const;
  // Whether both show the same in the area (of the same screen size).
  bool same_in(const Screenshot& other, const Geometry& area) const;
  bool operator==(const Screenshot&) const = default;
};

// The whole screen, also kept as `png` for people to look at.
std::optional<Screenshot> take_screenshot(const std::filesystem::path& png);

}  // namespace editor::desktop_testing
