// The entry point of the test programs that build real web views: GTK is started once,
// before any test makes a window.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  gtk_init();
  return RUN_ALL_TESTS();
}
