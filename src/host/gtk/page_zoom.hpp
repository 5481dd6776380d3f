#pragma once

#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <filesystem>

namespace quorvel {

// The page's zoom: the user's own level (View → Zoom In, Zoom Out, Reset Zoom), kept in
// `settings_file` between starts, times the desktop's text scaling (GTK's gtk-xft-dpi against
// 96 dots per inch), which the page follows as it changes.
struct PageZoom {
  static constexpr double kSmallest = 0.5;
  static constexpr double kLargest = 3.0;

  // The next of the zoom steps above or below `level`; `level` itself at either end.
  static double larger(double level);
  static double smaller(double level);
};

// Adds the actions zoom-in, zoom-out and zoom-reset for `view` to `actions` (the window's) and
// gives the view the remembered level. A missing or unreadable file means the normal size; one
// that cannot be written leaves the level for this run only.
void add_zoom_actions(GActionMap* actions, WebKitWebView* view,
                      const std::filesystem::path& settings_file);

// What the desktop's text scaling asks for: 1 for normal text, 1.25 for a quarter larger.
double text_scaling(GtkSettings* settings);

}  // namespace quorvel
