#pragma once
// What a save left in its folder, read whole.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace editor::desktop_testing {

inline std::string file_text(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace editor::desktop_testing
