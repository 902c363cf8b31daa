#pragma once
// The program's entry into the desktop UI.

#include <filesystem>

#include "menu.hpp"
#include "session.hpp"
#include "site_files.hpp"
#include "window_config.hpp"

namespace ui {

// Opens the window with `menu` as its menu bar and the page (from the folder "ui" beside the
// program) in a web view, installs the native file dialogs, and runs the event loop on this
// thread until the user ends the program (the quit item or the window's close button).
// `assets_dir` is served at the page's root: "styling/main.css" is
// `assets_dir / "styling/main.css"`. Returns the exit status: 1 without a display or a page.
int run_desktop(const WindowConfig& window, const MenuBar& menu, Session& session,
                const std::filesystem::path& assets_dir);

// The same with the page's folder given too.
int run_desktop(const WindowConfig& window, const MenuBar& menu, Session& session,
                const SiteDirs& site);

}  // namespace ui
