// The About window as the user sees it: the program's name, the version the build was made
// from, its icon, its licence, and where the database file is, under the user's data folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <string>

#include "host/gtk/about_dialog.hpp"

namespace quorvel {
namespace {

using testing::HasSubstr;

// Never created: the dialog only names the file.
constexpr const char* kDataHome = "/nonexistent/quorvel-about-test/share";

TEST(AboutDialog, ShowsNameVersionIconLicenceAndTheDatabaseFile) {
  GtkWidget* parent = gtk_window_new();
  GtkWindow* window = create_about_dialog(GTK_WINDOW(parent));
  auto* about = GTK_ABOUT_DIALOG(window);

  EXPECT_STREQ(gtk_about_dialog_get_program_name(about), "Quorvel CRM");
  EXPECT_STREQ(gtk_about_dialog_get_version(about), QUORVEL_PROJECT_VERSION);
  EXPECT_STREQ(gtk_about_dialog_get_logo_icon_name(about), "com.quorvel.quorvelcrm");
  EXPECT_EQ(gtk_about_dialog_get_license_type(about), GTK_LICENSE_CUSTOM);
  EXPECT_THAT(gtk_about_dialog_get_license(about), HasSubstr("All rights reserved"));
  EXPECT_THAT(gtk_about_dialog_get_comments(about),
              HasSubstr(std::string(kDataHome) + "/com.quorvel.quorvelcrm/quorvel.db"));
  EXPECT_TRUE(gtk_window_get_modal(window));
  EXPECT_EQ(gtk_window_get_transient_for(window), GTK_WINDOW(parent));

  gtk_window_destroy(window);
  gtk_window_destroy(GTK_WINDOW(parent));
}

}  // namespace
}  // namespace quorvel

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  setenv("XDG_DATA_HOME", quorvel::kDataHome, 1);
  if (!gtk_init_check()) {
    return 1;
  }
  return RUN_ALL_TESTS();
}
