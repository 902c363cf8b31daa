/*
 * Wraps shell commands run through popen so tests can find windows, drive the real pointer and
 * keys with xdotool, and read the screen with ImageMagick's import. Each function builds one
 * command line, runs it with standard error thrown away, and counts it as done only when it exits
 * with status zero; output is parsed where the caller needs it. Screenshots come back as binary
 * PPM, are also converted to PNG, and are parsed into a row-major RGB buffer that pixel,
 * distinct_colours and same_in read. A drag needs press_at, then move_to, then release, since only
 * press_at leaves button 1 held.
 */
#include "x_session.hpp"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

namespace editor::desktop_testing {

namespace {

// All of the command's standard output lands in out; ok is true only for exit status zero, so a
// command that printed something and then failed still counts as failed.
struct Run {
  bool ok = false;
  std::string out;
};

Run run(const std::string& command) {
  Run result;
  // If popen itself fails, the result stays {false, ""}.
  FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) result.out.append(buffer, n);
  // pclose waits for the command to end; a nonzero status or a failed pclose both give ok false.
  result.ok = ::pclose(pipe) == 0;
  return result;
}

// For the shell: inside single quotes.
std::string quoted(const std::string& text) {
  // Each single quote becomes '\'' (close, escaped quote, reopen), so it's turns into 'it'\''s'
  // and the shell passes it as one argument.
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// xdotool matches titles as regular expressions.
std::string exact_pattern(const std::string& title) {
  // Anchored with ^ and $, each regex metacharacter backslash-escaped: "Save (1)" gives ^Save
  // \(1\)$, so a title that only contains it does not match.
  std::string pattern = "^";
  for (char c : title) {
    if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) pattern += '\\';
    pattern += c;
  }
  return pattern + "$";
}

}  // namespace

std::optional<std::string> find_window(const std::string& title) {
  const Run found = run("xdotool search --onlyvisible --name " + quoted(exact_pattern(title)));
  std::istringstream lines(found.out);
  std::string first;
  // Only the first window id printed is kept; a failed search, no output or an empty first line
  // all give nullopt.
  if (!found.ok || !std::getline(lines, first) || first.empty()) return std::nullopt;
  return first;
}

std::optional<Geometry> window_geometry(const std::string& window) {
  const Run shown = run("xdotool getwindowgeometry --shell " + window);
  if (!shown.ok) return std::nullopt;
  Geometry geometry;
  std::istringstream lines(shown.out);
  // --shell prints KEY=VALUE lines; keys other than the four below are skipped, and any of the
  // four not printed stays 0.
  for (std::string line; std::getline(lines, line);) {
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = line.substr(0, eq);
    const int value = std::stoi(line.substr(eq + 1));
    if (key == "X") geometry.x = value;
    if (key == "Y") geometry.y = value;
    if (key == "WIDTH") geometry.width = value;
    if (key == "HEIGHT") geometry.height = value;
  }
  return geometry;
}

bool click_in(const std::string& window, int x, int y, int button) {
  return run("xdotool mousemove --window " + window + " " + std::to_string(x) + " " +
             std::to_string(y) + " click " + std::to_string(button))
      .ok;
}

bool press_at(const std::string& window, int x, int y) {
  return run("xdotool mousemove --window " + window + " " + std::to_string(x) + " " +
             std::to_string(y) + " mousedown 1")
      .ok;
}

// All steps run in one xdotool process; step i goes to from + (to - from) * i / steps in integer
// arithmetic, so the last step lands exactly on (x, y). From 410 to 510 in 5 steps: 430, 450, 470,
// 490, 510.
bool move_to(const std::string& window, int from_x, int from_y, int x, int y, int steps) {
  std::string command = "xdotool";
  for (int i = 1; i <= steps; ++i) {
    command += " mousemove --window " + window + " " +
               std::to_string(from_x + (x - from_x) * i / steps) + " " +
               std::to_string(from_y + (y - from_y) * i / steps);
  }
  return run(command).ok;
}

bool release() {
  // No window is named: the button is released wherever the pointer now is.
  return run("xdotool mouseup 1").ok;
}

bool type_text(const std::string& text) {
  return run("xdotool type --delay 0 " + quoted(text)).ok;
}

std::size_t shown_windows_of(const std::string& class_name) {
  // Lines of output are counted whatever the exit status, so a search that finds nothing gives 0.
  const Run found = run("xdotool search --onlyvisible --classname " + quoted(class_name));
  std::istringstream lines(found.out);
  std::size_t count = 0;
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty()) ++count;
  }
  return count;
}

bool press_keys(const std::string& window, const std::string& keys) {
  // --sync waits until the focus has moved; the keys are sent only if focusing succeeded.
  return run("xdotool windowfocus --sync " + window).ok && press_keys(keys);
}

bool press_keys(const std::string& keys) {
  return run("xdotool key --delay 50 " + keys).ok;
}

std::uint32_t Screenshot::pixel(int x, int y) const {
  // Outside the screen the answer is 0, the same value as black. Inside, (2, 1) on a 1920-wide
  // screen reads bytes from (1920 + 2) * 3 = 5766.
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
  return static_cast<std::uint32_t>(rgb[at] << 16 | rgb[at + 1] << 8 | rgb[at + 2]);
}

std::size_t Screenshot::distinct_colours(const Geometry& area) const {
  std::set<std::uint32_t> seen;
  // The area is clipped to the screen; an area wholly outside it holds 0 colours.
  for (int y = std::max(area.y, 0); y < std::min(area.y + area.height, height); ++y) {
    for (int x = std::max(area.x, 0); x < std::min(area.x + area.width, width); ++x) {
      const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
      seen.insert(rgb[at] << 16 | rgb[at + 1] << 8 | rgb[at + 2]);
    }
  }
  return seen.size();
}

bool Screenshot::same_in(const Screenshot& other, const Geometry& area) const {
  // Screens of different size never match; within one size only the clipped area is compared, so
  // an area off the screen compares as the same.
  if (width != other.width || height != other.height) return false;
  for (int y = std::max(area.y, 0); y < std::min(area.y + area.height, height); ++y) {
    for (int x = std::max(area.x, 0); x < std::min(area.x + area.width, width); ++x) {
      const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
      for (int c = 0; c < 3; ++c) {
        if (rgb[at + c] != other.rgb[at + c]) return false;
      }
    }
  }
  return true;
}

std::optional<Screenshot> take_screenshot(const std::filesystem::path& png) {
  const std::filesystem::path ppm = std::filesystem::path(png).replace_extension(".ppm");
  // The ppm: prefix makes import write PPM whatever the name; the PNG conversion after it is not
  // checked, so only the PPM decides the result.
  if (!run("import -window root -depth 8 " + quoted("ppm:" + ppm.string())).ok) return std::nullopt;
  run("convert " + quoted(ppm.string()) + " " + quoted(png.string()));
  std::ifstream in(ppm, std::ios::binary);
  std::string magic;
  int max = 0;
  Screenshot shot;
  in >> magic >> shot.width >> shot.height >> max;
  in.get();  // the one whitespace before the pixels
  // Only P6 with a maximum of 255 is read, one byte per channel, matching the three bytes a pixel
  // that the readers above expect.
  if (magic != "P6" || max != 255 || shot.width <= 0 || shot.height <= 0) return std::nullopt;
  shot.rgb.resize(static_cast<std::size_t>(shot.width) * shot.height * 3);
  in.read(reinterpret_cast<char*>(shot.rgb.data()), static_cast<std::streamsize>(shot.rgb.size()));
  if (!in) return std::nullopt;
  // The PPM is removed only when the whole shot was read.
  std::filesystem::remove(ppm);
  return shot;
}

}  // namespace editor::desktop_testing
