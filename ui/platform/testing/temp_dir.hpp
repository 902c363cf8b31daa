#pragma once
// A fresh folder for one test, removed with its content when the test ends; unique even
// when several test processes run at once.

#include <filesystem>
#include <string>

namespace ui::testing {

class TempDir {
 public:
  explicit TempDir(const std::string& prefix);
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Fills `root` with an assets folder holding styling/main.css (with `css` in it), and a file
// secret.txt beside that folder which the symlink assets/out.txt points to: a way out that a
// host must refuse. Returns the assets folder.
std::filesystem::path make_assets_with_a_way_out(const std::filesystem::path& root,
                                                 const std::string& css);

}  // namespace ui::testing
