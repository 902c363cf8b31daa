#include "about_logo.hpp"

namespace ui {

void set_about_logo(GtkAboutDialog* about, const SiteDirs& site, const std::string& logo) {
  GdkPixbuf* picture = nullptr;
  if (!logo.empty()) {
    if (const auto file = resolve_site_file(site, "/" + logo)) {
      picture = gdk_pixbuf_new_from_file(file->c_str(), nullptr);
    }
  }
  if (picture) {
    gtk_about_dialog_set_logo(about, picture);
    g_object_unref(picture);
  } else {
    // No icon name and no picture: the box draws none.
    gtk_about_dialog_set_logo_icon_name(about, nullptr);
  }
}

}  // namespace ui
