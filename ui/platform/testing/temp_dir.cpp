/*
 * Makes a unique temporary folder that is removed with its content on destruction, and builds an
 * assets tree holding a symlink that leads out of it.
 */
#include "temp_dir.hpp"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>
#include <system_error>

namespace ui::testing {

TempDir::TempDir(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  // mkdtemp fills in the six X characters in place, so pattern then holds the created path.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // The error_code form keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path make_assets_with_a_way_out(const std::filesystem::path& root,
                                                 const std::string& css) {
  const std::filesystem::path assets = root / "assets";
  std::filesystem::create_directories(assets / "styling");
  std::ofstream(assets / "styling" / "main.css") << css;
  std::ofstream(root / "secret.txt") << "secret";
  std::filesystem::create_symlink(root / "secret.txt", assets / "out.txt");
  return assets;
}

}  // namespace ui::testing
