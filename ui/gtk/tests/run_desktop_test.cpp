/*
 * Runs run_desktop against a FakeSession and checks its exit status: 0 once the menu's quit item
 * is activated, and 1 when the page directory does not exist. A 20 ms timeout waits for the window
 * titled "Run Test" and the session's first connect, then activates the "Exit" item found below
 * that window. window_titled returns the first GTK toplevel whose title matches exactly, or null.
 */
#include "run_desktop.hpp"

#include <gtest/gtest.h>

#include "fake_session.hpp"
#include "gtk_test_support.hpp"

namespace {

GtkWidget* window_titled(const char* title) {
  GList* windows = gtk_window_list_toplevels();
  GtkWidget* found = nullptr;
  for (GList* at = windows; at && !found; at = at->next) {
    const gchar* text = gtk_window_get_title(GTK_WINDOW(at->data));
    if (text && g_str_equal(text, title)) found = GTK_WIDGET(at->data);
  }
  g_list_free(windows);
  return found;
}

struct QuitWhenShown {
  ui::testing::FakeSession* session;
  bool quit_chosen = false;
};

TEST(RunDesktop, RunsUntilTheQuitItemIsChosen) {
  ui::testing::FakeSession session;
  ui::MenuBar menu;
  menu.append(ui::Submenu("File").append(ui::MenuItem("New")).append(ui::QuitItem{"Exit"}));

  QuitWhenShown state{&session};
  const guint watch = g_timeout_add(
      20,
      [](gpointer data) -> gboolean {
        auto* s = static_cast<QuitWhenShown*>(data);
        GtkWidget* window = window_titled("Run Test");
        // Waiting for a connect means the page is up before the quit.
        if (!window || s->session->count("connect") == 0) return G_SOURCE_CONTINUE;
        GtkWidget* quit = ui::testing::find_menu_item(window, "Exit");
        if (!quit) return G_SOURCE_CONTINUE;
        s->quit_chosen = true;
        gtk_menu_item_activate(GTK_MENU_ITEM(quit));
        // The source ends itself here, so it is removed by hand below only when it never got this
        // far.
        return G_SOURCE_REMOVE;
      },
      &state);

  const int status = ui::run_desktop({"Run Test", 640, 480, false}, menu, session,
                                     std::filesystem::temp_directory_path());
  if (!state.quit_chosen) g_source_remove(watch);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(state.quit_chosen);
  EXPECT_EQ(window_titled("Run Test"), nullptr);  // the window went with the loop
}

TEST(RunDesktop, RefusesToStartWithoutThePage) {
  ui::testing::FakeSession session;
  const int status = ui::run_desktop({"No Page", 640, 480, false}, ui::MenuBar{}, session,
                                     ui::SiteDirs{"/nonexistent-page-dir", "/tmp"});
  EXPECT_EQ(status, 1);
}

}  // namespace
