// The page's zoom in a real web view: the View menu's steps, kept between starts in the
// settings file, and the desktop's text scaling on top of the user's level.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <fstream>
#include <string>
#include <vector>

#include "host/gtk/page_zoom.hpp"
#include "tests/support/scratch_folder.hpp"

namespace quorvel {
namespace {

using testing::ScratchFolder;

TEST(PageZoom, StepsUpAndDownAndStopsAtEitherEnd) {
  std::vector<double> up{1.0};
  while (up.back() < PageZoom::kLargest) up.push_back(PageZoom::larger(up.back()));
  EXPECT_EQ(up, (std::vector<double>{1.0, 1.1, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0}));
  EXPECT_EQ(PageZoom::larger(3.0), 3.0);
  EXPECT_EQ(PageZoom::smaller(1.0), 0.9);
  EXPECT_EQ(PageZoom::smaller(0.5), 0.5);
  // A level between the steps (a scaled one, a hand-edited file) goes to the next step.
  EXPECT_EQ(PageZoom::larger(1.2), 1.25);
  EXPECT_EQ(PageZoom::smaller(1.2), 1.1);
}

// A web view with the zoom actions, as the window has them.
struct ZoomedView {
  explicit ZoomedView(const std::filesystem::path& file)
      : window(gtk_window_new()),
        view(WEBKIT_WEB_VIEW(webkit_web_view_new())),
        actions(g_simple_action_group_new()) {
    gtk_window_set_child(GTK_WINDOW(window), GTK_WIDGET(view));
    add_zoom_actions(G_ACTION_MAP(actions), view, file);
  }
  ~ZoomedView() {
    g_object_unref(actions);
    gtk_window_destroy(GTK_WINDOW(window));
  }
  ZoomedView(const ZoomedView&) = delete;
  ZoomedView& operator=(const ZoomedView&) = delete;

  void activate(const char* name) const {
    g_action_group_activate_action(G_ACTION_GROUP(actions), name, nullptr);
  }
  [[nodiscard]] double zoom() const { return webkit_web_view_get_zoom_level(view); }

  GtkWidget* window;
  WebKitWebView* view;
  GSimpleActionGroup* actions;
};

void set_text_scaling(double factor) {
  g_object_set(gtk_settings_get_default(), "gtk-xft-dpi", static_cast<int>(factor * 96 * 1024),
               nullptr);
}

TEST(PageZoom, IsRememberedInTheSettingsFileAndStartsThere) {
  set_text_scaling(1.0);
  ScratchFolder folder;
  const auto file = folder.path() / "not" / "yet" / "view.ini";
  {
    const ZoomedView first(file);
    EXPECT_DOUBLE_EQ(first.zoom(), 1.0);
    first.activate("zoom-in");
    first.activate("zoom-in");
    EXPECT_DOUBLE_EQ(first.zoom(), 1.25);
    first.activate("zoom-out");
    EXPECT_DOUBLE_EQ(first.zoom(), 1.1);
  }
  const ZoomedView second(file);
  EXPECT_DOUBLE_EQ(second.zoom(), 1.1);
  second.activate("zoom-reset");
  EXPECT_DOUBLE_EQ(second.zoom(), 1.0);
  const ZoomedView third(file);
  EXPECT_DOUBLE_EQ(third.zoom(), 1.0);
}

TEST(PageZoom, AFileThatCannotBeReadMeansTheNormalSize) {
  set_text_scaling(1.0);
  ScratchFolder folder;
  for (const std::string text :
       {"not a key file", "[View]\nzoom=big\n", "[View]\nzoom=nan\n", "[View]\nzoom=40\n"}) {
    const auto file = folder.path() / "view.ini";
    std::ofstream(file) << text;
    const ZoomedView view(file);
    EXPECT_DOUBLE_EQ(view.zoom(), text == "[View]\nzoom=40\n" ? PageZoom::kLargest : 1.0) << text;
  }
}

TEST(PageZoom, FollowsTheDesktopsTextScalingOnTopOfTheUsersLevel) {
  set_text_scaling(1.0);
  ScratchFolder folder;
  const ZoomedView view(folder.path() / "view.ini");
  view.activate("zoom-in");
  set_text_scaling(1.25);
  EXPECT_NEAR(view.zoom(), 1.1 * 1.25, 1e-3);
  set_text_scaling(1.0);
  EXPECT_NEAR(view.zoom(), 1.1, 1e-3);
}

}  // namespace
}  // namespace quorvel
