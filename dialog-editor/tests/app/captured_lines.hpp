#pragma once
// The lines that an action writes to standard output and standard error.

#include <functional>
#include <string>
#include <vector>

namespace editor::testing_support {

struct CapturedLines {
  std::vector<std::string> out;
  std::vector<std::string> err;
};

// Lines of the canvas and the graph build ("canvas: ", "Canvas: ", the build's warning about a
// missing entry) are left out: they are not the document's, and the canvas tests check them.
CapturedLines capture_lines(const std::function<void()>& action);

std::vector<std::string> split_lines(const std::string& text);

}  // namespace editor::testing_support
