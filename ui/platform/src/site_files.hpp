#pragma once
// Which file a request of the page may get: the page itself and the assets shipped beside the
// program, nothing else. Both hosts serve through this.

#include <filesystem>
#include <string>
#include <string_view>

#include "result.hpp"

namespace ui {

struct SiteDirs {
  std::filesystem::path page_dir;    // index.html and runtime.js
  std::filesystem::path assets_dir;  // stylesheets, icons: whatever the program ships
};

// The folder "ui" beside the running program, where the build puts the page.
std::filesystem::path page_dir_beside_program();

// Maps a request path ("/", "/ui/runtime.js", "/styling/main.css"; still percent-encoded) to
// the canonical path of a regular file inside the page or the assets folder. Refuses dot
// segments, empty segments, backslashes, NUL, and anything that resolves (through symlinks)
// outside its folder.
base::Result<std::filesystem::path> resolve_site_file(const SiteDirs& dirs,
                                                        std::string_view request_path);

// The Content-Type to serve a file with, from its extension.
std::string_view mime_type_for(const std::filesystem::path& file);

// The whole file as bytes.
base::Result<std::string> read_site_file(const std::filesystem::path& file);

}  // namespace ui
