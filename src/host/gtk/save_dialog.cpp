/*
 * Shows a native save dialog and reports the outcome through a callback. The callback is moved to
 * the heap for the time the dialog is open, since the asking function returns at once; the
 * response handler takes it back, releases the dialog and then calls it.
 */
#include "host/gtk/save_dialog.hpp"

#include <gtk/gtk.h>

#include <memory>
#include <utility>

namespace quorvel {

namespace {

using Chosen = std::function<void(std::optional<std::filesystem::path>)>;

void on_response(GtkNativeDialog* dialog, int response, gpointer data) {
  // Takes back ownership of the callback allocated in ask_save_path, so it is freed however this
  // function ends.
  std::unique_ptr<Chosen> chosen(static_cast<Chosen*>(data));
  std::optional<std::filesystem::path> path;
  if (response == GTK_RESPONSE_ACCEPT) {
    GFile* file = gtk_file_chooser_get_file(GTK_FILE_CHOOSER(dialog));
    if (file != nullptr) {
      // A place without a local path gives null here, and the caller then gets nothing, just as
      // after a cancel.
      std::unique_ptr<char, decltype(&g_free)> local(g_file_get_path(file), g_free);
      if (local) {
        path = std::filesystem::path(local.get());
      }
      g_object_unref(file);
    }
  }
  gtk_native_dialog_destroy(dialog);
  g_object_unref(dialog);
  (*chosen)(std::move(path));
}

// May return null, with no application or no active window; the dialog then opens without a
// parent.
GtkWindow* program_window() {
  GApplication* app = g_application_get_default();
  return app == nullptr ? nullptr : gtk_application_get_active_window(GTK_APPLICATION(app));
}

void start_in_documents(GtkFileChooser* chooser) {
  // The string belongs to GLib and must not be freed. It is null when no documents folder is
  // configured, and the folder may also be missing on disk; in both cases the dialog keeps its own
  // starting folder.
  const char* documents = g_get_user_special_dir(G_USER_DIRECTORY_DOCUMENTS);
  if (documents == nullptr || !g_file_test(documents, G_FILE_TEST_IS_DIR)) {
    return;
  }
  GFile* folder = g_file_new_for_path(documents);
  gtk_file_chooser_set_current_folder(chooser, folder, nullptr);
  g_object_unref(folder);
}

}  // namespace

void ask_save_path(const std::string& suggested_name, Chosen chosen) {
  GtkFileChooserNative* dialog = gtk_file_chooser_native_new(
      "Export Contacts", program_window(), GTK_FILE_CHOOSER_ACTION_SAVE, "_Save", "_Cancel");
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
  start_in_documents(GTK_FILE_CHOOSER(dialog));
  gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(dialog), suggested_name.c_str());
  g_signal_connect(dialog, "response", G_CALLBACK(on_response), new Chosen(std::move(chosen)));
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
}

}  // namespace quorvel
