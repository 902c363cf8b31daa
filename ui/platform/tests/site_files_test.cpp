/*
 * Tests that resolve_site_file maps a request path to a file in the page folder (at "/" and under
 * "/ui/") or in the assets folder (at the root), and refuses escapes, encoded separators, dot
 * segments, folders, bad escapes and symlinks leaving the folder. It also checks that
 * read_site_file returns the raw bytes and that mime_type_for names a type from the extension,
 * regardless of case.
 */
#include "site_files.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

void write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  // Binary mode writes the icon's zero byte and the other raw bytes unchanged.
  std::ofstream(file, std::ios::binary) << text;
}

class SiteFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test gets its own fresh tree under the temporary folder.
    dirs_ = {root_ / "page", root_ / "assets"};
    write(dirs_.page_dir / "index.html", "<div id=\"ui-root\"></div>");
    write(dirs_.page_dir / "runtime.js", "js");
    write(dirs_.assets_dir / "styling" / "main.css", "css");
    write(dirs_.assets_dir / "a b.css", "spaced");
    // The explicit length keeps the zero byte, where a bare literal would stop at it.
    write(dirs_.assets_dir / "icons" / "icon.ico", std::string("\0\1\2", 3));
    write(root_ / "secret.txt", "secret");
    // A link inside assets that points to a file outside both folders, which a request must not
    // reach.
    fs::create_symlink(root_ / "secret.txt", dirs_.assets_dir / "out.txt");
    // A link to a folder inside assets, which resolution may follow.
    fs::create_symlink(dirs_.assets_dir / "styling", dirs_.assets_dir / "linked");
  }
  ui::testing::TempDir temp_{"site-files"};
  // This binds to temp_, which is declared above and therefore constructed first, so the member
  // order matters.
  const fs::path& root_ = temp_.path();
  ui::SiteDirs dirs_;
};

TEST_F(SiteFiles, ServesThePageAndTheAssetsOnly) {
  struct Case {
    const char* request;
    std::optional<const char*> file;  // relative to the test root; none: refused
  };
  const Case cases[] = {
      {"/", "page/index.html"},
      {"/ui/runtime.js", "page/runtime.js"},
      {"/ui/index.html", "page/index.html"},
      {"/styling/main.css", "assets/styling/main.css"},
      {"/icons/icon.ico", "assets/icons/icon.ico"},
      {"/a%20b.css", "assets/a b.css"},
      {"/linked/main.css", "assets/styling/main.css"},  // a symlink that stays inside
      {"/../secret.txt", std::nullopt},
      {"/%2e%2e/secret.txt", std::nullopt},
      {"/styling/..%2F..%2Fsecret.txt", std::nullopt},
      {"/ui/%2e%2e/assets/styling/main.css", std::nullopt},
      {"//etc/passwd", std::nullopt},
      {"/%2Fetc%2Fpasswd", std::nullopt},
      {"/out.txt", std::nullopt},  // a symlink out of the folder
      {"/styling", std::nullopt},  // a folder
      {"/styling/./main.css", std::nullopt},
      {"/styling\\main.css", std::nullopt},
      {"/styling/main.css%00.png", std::nullopt},
      {"/missing.css", std::nullopt},
      {"/ui/", std::nullopt},
      {"/bad%zz", std::nullopt},
      {"/bad%2", std::nullopt},
      {"styling/main.css", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    const auto resolved = ui::resolve_site_file(dirs_, c.request);
    if (c.file) {
      ASSERT_TRUE(resolved) << resolved.error().message;
      // The expected path is canonical, so symlinks must already be followed in the result:
      // "/linked/main.css" equals assets/styling/main.css.
      EXPECT_EQ(*resolved, fs::canonical(root_ / *c.file));
    } else {
      EXPECT_FALSE(resolved);
    }
  }
}

TEST_F(SiteFiles, ReadsBytesAndNamesTheirType) {
  const auto icon = ui::resolve_site_file(dirs_, "/icons/icon.ico");
  ASSERT_TRUE(icon);
  const auto bytes = ui::read_site_file(*icon);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(*bytes, std::string("\0\1\2", 3));
  EXPECT_EQ(ui::mime_type_for(*icon), "image/x-icon");
  EXPECT_EQ(ui::mime_type_for("x/runtime.js"), "text/javascript; charset=utf-8");
  EXPECT_EQ(ui::mime_type_for("MAIN.CSS"), "text/css; charset=utf-8");
  EXPECT_EQ(ui::mime_type_for("blob"), "application/octet-stream");
}

}  // namespace
