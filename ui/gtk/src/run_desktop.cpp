/*
 * Starts the desktop UI: checks that the page folder has a root page, initialises GTK, installs
 * the native file dialogs, and runs the GTK main loop around a DesktopHost until the host's quit
 * callback ends it.
 */
#include "run_desktop.hpp"

#include <gtk/gtk.h>

#include <cstdio>

#include "desktop_host.hpp"
#include "native_file_dialogs.hpp"

namespace ui {

int run_desktop(const WindowConfig& window, const MenuBar& menu, Session& session,
                const std::filesystem::path& assets_dir) {
  return run_desktop(window, menu, session, SiteDirs{page_dir_beside_program(), assets_dir});
}

int run_desktop(const WindowConfig& window, const MenuBar& menu, Session& session,
                const SiteDirs& site) {
  if (!resolve_site_file(site, "/")) {
    std::fprintf(stderr, "ui: no page in %s\n", site.page_dir.string().c_str());
    return 1;
  }
  if (!gtk_init_check(nullptr, nullptr)) {
    std::fprintf(stderr, "ui: cannot open the display\n");
    return 1;
  }
  set_file_dialog_backend(native_file_dialog_backend());
  {
    DesktopHost host(window, menu, session, site, [] { gtk_main_quit(); });
    gtk_main();
  }
  return 0;
}

}  // namespace ui
