/*
 * Runs a modal open or save dialog through GtkFileChooserNative and hands back the chosen path.
 * run_native_dialog builds the dialog from a FileDialogRequest, adds one filter whose patterns
 * match each extension in any letter case, runs it to completion on the calling thread and then
 * frees it. native_file_dialog_backend hands that function out as the backend.
 */
#include "native_file_dialogs.hpp"

#include <gtk/gtk.h>

#include <cctype>

namespace ui {

namespace {

// GTK's patterns are case-sensitive; file-type filters are not meant to be.
std::string any_case_pattern(const std::string& extension) {
  // For the extension "Png1" the loop yields "*.[pP][nN][gG]1": each letter becomes a bracket of
  // its lower and upper forms, and any other character is kept as it is.
  std::string pattern = "*.";
  for (const unsigned char c : extension) {
    if (std::isalpha(c)) {
      pattern += '[';
      pattern += static_cast<char>(std::tolower(c));
      pattern += static_cast<char>(std::toupper(c));
      pattern += ']';
    } else {
      pattern += static_cast<char>(c);
    }
  }
  return pattern;
}

std::optional<std::filesystem::path> run_native_dialog(const FileDialogRequest& request) {
  const bool save = request.kind == FileDialogKind::Save;
  GtkFileChooserNative* dialog = gtk_file_chooser_native_new(
      request.title.c_str(), nullptr,
      save ? GTK_FILE_CHOOSER_ACTION_SAVE : GTK_FILE_CHOOSER_ACTION_OPEN, nullptr, nullptr);
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  // Choosing an existing file to save to asks first, as native save dialogs do.
  if (save) gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);

  GtkFileFilter* filter = gtk_file_filter_new();
  gtk_file_filter_set_name(filter, request.filter.name.c_str());
  for (const std::string& extension : request.filter.extensions) {
    gtk_file_filter_add_pattern(filter, any_case_pattern(extension).c_str());
  }
  gtk_file_chooser_add_filter(chooser, filter);

  std::optional<std::filesystem::path> chosen;
  // Cancelling or closing leaves `chosen` empty, and so does an accepted dialog for which
  // gtk_file_chooser_get_filename returns null.
  if (gtk_native_dialog_run(GTK_NATIVE_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
    if (gchar* file = gtk_file_chooser_get_filename(chooser)) {
      chosen = std::filesystem::path(file);
      g_free(file);
    }
  }
  // One unref after the run ends the dialog whatever the response was.
  g_object_unref(dialog);
  return chosen;
}

}  // namespace

FileDialogBackend native_file_dialog_backend() {
  return run_native_dialog;
}

}  // namespace ui
