#pragma once
// File dialogs through GtkFileChooserNative (the desktop portal where there is one).

#include "file_dialogs.hpp"

namespace ui {

// Needs GTK initialised; runs each dialog modally on the calling (main) thread.
FileDialogBackend native_file_dialog_backend();

}  // namespace ui
