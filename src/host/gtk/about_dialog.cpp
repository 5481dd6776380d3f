/*
 * Fills GTK's stock about dialog with the program's constants and a text put together at run time,
 * which names the database file. The window is returned without being shown, so the caller has to
 * present it.
 */
#include "host/gtk/about_dialog.hpp"

#include <optional>
#include <string>

#include "lib/startup.hpp"
#include "lib/version.hpp"

namespace quorvel {

namespace {

constexpr const char* kCopyright = "© 2026 Quorvel";
constexpr const char* kLicence =
    "Proprietary software. All rights reserved.\n\n"
    "This program may be used only as agreed with Quorvel; it may not be copied, "
    "changed or passed on without Quorvel's written permission.";

std::string comments() {
  std::string text = "Practices, contacts and e-mail templates for your sales calls.";
  // When the data folder is not known, the text leaves out the location and the dialog still
  // opens.
  if (const std::optional<std::filesystem::path> data_dir = app_data_dir()) {
    text += "\n\nYour data is kept in\n" + (*data_dir / kDatabaseFileName).string();
  }
  return text;
}

}  // namespace

GtkWindow* create_about_dialog(GtkWindow* parent) {
  auto* about = GTK_ABOUT_DIALOG(gtk_about_dialog_new());
  gtk_about_dialog_set_program_name(about, kAppName);
  gtk_about_dialog_set_version(about, kAppVersion);
  gtk_about_dialog_set_logo_icon_name(about, kAppIdentifier);
  gtk_about_dialog_set_comments(about, comments().c_str());
  gtk_about_dialog_set_copyright(about, kCopyright);
  gtk_about_dialog_set_license_type(about, GTK_LICENSE_CUSTOM);
  gtk_about_dialog_set_license(about, kLicence);
  // Each licence paragraph is one long line, so it needs wrapping to fit the dialog.
  gtk_about_dialog_set_wrap_license(about, TRUE);
  auto* window = GTK_WINDOW(about);
  gtk_window_set_modal(window, TRUE);
  gtk_window_set_transient_for(window, parent);
  gtk_window_set_destroy_with_parent(window, TRUE);
  return window;
}

}  // namespace quorvel
