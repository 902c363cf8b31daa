/*
 * Checks the native file dialog backend by installing it, opening a save or open dialog, and
 * answering that dialog from a 50 ms timeout that runs inside the dialog's modal loop. On the
 * first tick that finds a shown GtkFileChooserDialog, the timeout records its title, filter names
 * and overwrite confirmation and fills in the folder and name. After that, every tick responds
 * until the dialog closes. Each test puts the previous backend back at its end.
 */
#include "native_file_dialogs.hpp"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gtk_test_support.hpp"

namespace {

namespace fs = std::filesystem;

// Answers the dialog from inside its modal loop, as a user would.
struct Answer {
  std::string seen_title;
  std::vector<std::string> seen_filters;
  bool confirms_overwrite = false;
  fs::path folder;
  std::string name;  // empty: cancel
  bool answered = false;
};

gboolean answer_dialog(gpointer data) {
  auto* answer = static_cast<Answer*>(data);
  GtkWidget* found = ui::testing::find_shown_toplevel(GTK_TYPE_FILE_CHOOSER_DIALOG);
  // No dialog shown yet: keep the source so it looks again in 50 ms.
  if (!found) return G_SOURCE_CONTINUE;
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(found);
  // Records and fills in only once; later ticks only send the response again.
  if (!answer->answered) {
    answer->seen_title = gtk_window_get_title(GTK_WINDOW(found));
    GSList* filters = gtk_file_chooser_list_filters(chooser);
    for (GSList* at = filters; at; at = at->next) {
      answer->seen_filters.emplace_back(gtk_file_filter_get_name(GTK_FILE_FILTER(at->data)));
    }
    // Frees only the list; the filters themselves stay with the chooser.
    g_slist_free(filters);
    answer->confirms_overwrite = gtk_file_chooser_get_do_overwrite_confirmation(chooser);
    if (!answer->name.empty()) {
      gtk_file_chooser_set_current_folder(chooser, answer->folder.c_str());
      gtk_file_chooser_set_current_name(chooser, answer->name.c_str());
    }
    answer->answered = true;
  }
  // The chooser may turn an answer down while it still loads the folder: answer until it
  // closes.
  gtk_dialog_response(GTK_DIALOG(found),
                      answer->name.empty() ? GTK_RESPONSE_CANCEL : GTK_RESPONSE_ACCEPT);
  // Stays live after answering; the test removes it once the dialog call has returned.
  return G_SOURCE_CONTINUE;
}

TEST(NativeFileDialogs, SaveReturnsTheChosenPathWithTheRequestedTitleAndFilter) {
  const ui::FileDialogBackend before =
      ui::set_file_dialog_backend(ui::native_file_dialog_backend());
  Answer answer;
  // A canonical folder, so the path expected below has no symlinks that the chosen path would
  // lack.
  answer.folder = fs::canonical(fs::temp_directory_path());
  answer.name = "picked-by-test.toml";
  const guint answering = g_timeout_add(50, answer_dialog, &answer);
  const auto chosen = ui::save_file_dialog("Save Dialog Resource", {"TOML", {"toml"}});
  g_source_remove(answering);
  ASSERT_TRUE(answer.answered);
  EXPECT_EQ(answer.seen_title, "Save Dialog Resource");
  EXPECT_EQ(answer.seen_filters, std::vector<std::string>{"TOML"});
  EXPECT_TRUE(answer.confirms_overwrite);
  EXPECT_EQ(chosen, answer.folder / "picked-by-test.toml");
  ui::set_file_dialog_backend(before);
}

TEST(NativeFileDialogs, ACancelledOpenReturnsNothing) {
  const ui::FileDialogBackend before =
      ui::set_file_dialog_backend(ui::native_file_dialog_backend());
  Answer answer;
  // The name is left empty, so the callback cancels.
  const guint answering = g_timeout_add(50, answer_dialog, &answer);
  const auto chosen = ui::open_file_dialog("Open Dialog Resource (.toml)", {"TOML", {"toml"}});
  g_source_remove(answering);
  ASSERT_TRUE(answer.answered);
  EXPECT_EQ(answer.seen_title, "Open Dialog Resource (.toml)");
  EXPECT_EQ(chosen, std::nullopt);
  ui::set_file_dialog_backend(before);
}

}  // namespace
