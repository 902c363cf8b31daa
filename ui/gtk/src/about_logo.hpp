#pragma once
// The picture of the About box: the program's own, or none. GTK's box left alone shows the
// icon theme's broken-image placeholder.

#include <gtk/gtk.h>

#include <string>

#include "site_files.hpp"

namespace ui {

// `logo` names a shipped asset ("icons/icon.ico"), found as the page would ask for it. An
// empty name, or a file that is missing or not an image, leaves the box without a picture.
void set_about_logo(GtkAboutDialog* about, const SiteDirs& site, const std::string& logo);

}  // namespace ui
