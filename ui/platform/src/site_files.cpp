/*
 * Turns a page request path into a file on disk: the path is percent-decoded, checked for plain
 * name segments, routed to the page folder when it starts with ui/ or to the assets folder
 * otherwise, then canonicalised and kept only if it is a regular file strictly inside that folder.
 * The MIME lookup and the byte reader serve the file once it has been resolved.
 */
#include "site_files.hpp"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>
#include <utility>

namespace ui {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view page_prefix = "/ui/";

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Any % must be followed by two hex digits or the whole path is refused; "%2e" becomes "." here,
// so encoded dot segments reach is_plain_relative decoded and are refused there.
std::optional<std::string> percent_decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out.push_back(text[i]);
      continue;
    }
    // At "a%4", i is 1 and i + 2 is 3, not below the size 3, so the truncated escape fails.
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = hex_value(text[i + 1]);
    const int low = hex_value(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    out.push_back(static_cast<char>(high * 16 + low));
    i += 2;
  }
  return out;
}

// A relative path made only of plain names: no dot segments, no empty ones, nothing that a
// file system could read as a root or a separator of its own.
bool is_plain_relative(std::string_view path) {
  if (path.empty() || path.find('\0') != std::string_view::npos ||
      path.find('\\') != std::string_view::npos) {
    return false;
  }
  std::size_t start = 0;
  // The <= lets a trailing slash yield a final empty segment, so "a/" is refused.
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view segment = path.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    start = end + 1;
  }
  return true;
}

// True only when every component of root matches the start of file and file has at least one more,
// so the root itself and a sibling such as /srv/uix beside /srv/ui are refused.
bool is_inside(const fs::path& root, const fs::path& file) {
  auto [root_end, file_it] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
  return root_end == root.end() && file_it != file.end();
}

base::Result<fs::path> file_in(const fs::path& folder, std::string_view relative) {
  std::error_code error;
  // Both sides are canonical, so symlinks in either are resolved before the comparison.
  const fs::path root = fs::canonical(folder, error);
  if (error) return base::fail("the folder " + folder.string() + " is missing");
  const fs::path file = fs::canonical(root / fs::path(relative), error);
  if (error || !is_inside(root, file) || !fs::is_regular_file(file, error)) {
    return base::fail("not a shipped file");
  }
  return file;
}

}  // namespace

fs::path page_dir_beside_program() {
  std::error_code error;
  // If the program's path cannot be read, the working folder stands in for its folder.
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  return (error ? fs::current_path() : program.parent_path()) / "ui";
}

base::Result<fs::path> resolve_site_file(const SiteDirs& dirs, std::string_view request_path) {
  if (!request_path.starts_with('/')) return base::fail("not a shipped file");
  if (request_path == "/") return file_in(dirs.page_dir, "index.html");
  const std::optional<std::string> decoded = percent_decode(request_path.substr(1));
  if (!decoded || !is_plain_relative(*decoded)) return base::fail("not a shipped file");
  const std::string_view relative = *decoded;
  // For "/ui/runtime.js" the decoded text is "ui/runtime.js"; dropping three characters leaves
  // "runtime.js" in the page folder.
  if (relative.starts_with(page_prefix.substr(1))) {
    return file_in(dirs.page_dir, relative.substr(page_prefix.size() - 1));
  }
  return file_in(dirs.assets_dir, relative);
}

std::string_view mime_type_for(const fs::path& file) {
  static constexpr std::pair<std::string_view, std::string_view> types[] = {
      {".html", "text/html; charset=utf-8"},
      {".js", "text/javascript; charset=utf-8"},
      {".css", "text/css; charset=utf-8"},
      {".json", "application/json"},
      {".svg", "image/svg+xml"},
      {".png", "image/png"},
      {".ico", "image/x-icon"},
      {".woff2", "font/woff2"},
      {".txt", "text/plain; charset=utf-8"},
  };
  // Lowercased first, so "INDEX.HTML" maps like ".html"; a file without an extension falls through
  // to the octet-stream default.
  std::string extension = file.extension().string();
  std::ranges::transform(extension, extension.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const auto& [known, type] : types) {
    if (extension == known) return type;
  }
  return "application/octet-stream";
}

base::Result<std::string> read_site_file(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return base::fail("cannot read " + file.string());
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Only a read error partway through fails here; reaching the end of the file is expected.
  if (in.bad()) return base::fail("cannot read " + file.string());
  return bytes;
}

}  // namespace ui
