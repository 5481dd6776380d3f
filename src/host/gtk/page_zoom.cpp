#include "host/gtk/page_zoom.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

namespace quorvel {

namespace {

// The steps a browser offers, so that each press is a change one can see.
constexpr std::array<double, 12> kSteps{0.5,  0.67, 0.8,  0.9, 1.0, 1.1,
                                        1.25, 1.5,  1.75, 2.0, 2.5, 3.0};

// GTK gives the font resolution in 1024ths of a dot per inch; 96 is normal.
constexpr double kNormalXftDpi = 96.0 * 1024.0;

constexpr const char* kStateKey = "quorvel-zoom";
constexpr const char* kGroup = "View";
constexpr const char* kKey = "zoom";

// The user's level for one window, where it is kept, and the view it applies to.
struct ZoomState {
  WebKitWebView* view = nullptr;
  std::filesystem::path file;
  double level = 1.0;
};

double stored_level(const std::filesystem::path& file) {
  GKeyFile* keys = g_key_file_new();
  double level = 1.0;
  if (g_key_file_load_from_file(keys, file.c_str(), G_KEY_FILE_NONE, nullptr)) {
    GError* error = nullptr;
    const double read = g_key_file_get_double(keys, kGroup, kKey, &error);
    if (error == nullptr && std::isfinite(read)) {
      level = std::clamp(read, PageZoom::kSmallest, PageZoom::kLargest);
    }
    g_clear_error(&error);
  }
  g_key_file_free(keys);
  return level;
}

void store_level(const std::filesystem::path& file, double level) {
  GKeyFile* keys = g_key_file_new();
  // Other settings that may come to share the file are kept.
  g_key_file_load_from_file(keys, file.c_str(), G_KEY_FILE_KEEP_COMMENTS, nullptr);
  g_key_file_set_double(keys, kGroup, kKey, level);
  std::error_code ignored;
  std::filesystem::create_directories(file.parent_path(), ignored);
  GError* error = nullptr;
  if (!g_key_file_save_to_file(keys, file.c_str(), &error)) {
    g_warning("the zoom could not be remembered: %s", error->message);
  }
  g_clear_error(&error);
  g_key_file_free(keys);
}

void apply(const ZoomState& state) {
  GtkSettings* settings = gtk_widget_get_settings(GTK_WIDGET(state.view));
  webkit_web_view_set_zoom_level(state.view, state.level * text_scaling(settings));
}

void change(ZoomState& state, double level) {
  if (level == state.level) {
    return;
  }
  state.level = level;
  apply(state);
  store_level(state.file, level);
}

void zoom_in(GSimpleAction* /*action*/, GVariant* /*parameter*/, gpointer data) {
  auto& state = *static_cast<ZoomState*>(data);
  change(state, PageZoom::larger(state.level));
}

void zoom_out(GSimpleAction* /*action*/, GVariant* /*parameter*/, gpointer data) {
  auto& state = *static_cast<ZoomState*>(data);
  change(state, PageZoom::smaller(state.level));
}

void zoom_reset(GSimpleAction* /*action*/, GVariant* /*parameter*/, gpointer data) {
  change(*static_cast<ZoomState*>(data), 1.0);
}

void on_text_scaling(GtkSettings* /*settings*/, GParamSpec* /*property*/, gpointer view) {
  apply(*static_cast<ZoomState*>(g_object_get_data(G_OBJECT(view), kStateKey)));
}

}  // namespace

double PageZoom::larger(double level) {
  const auto* next = std::upper_bound(kSteps.begin(), kSteps.end(), level + 1e-9);
  return next == kSteps.end() ? kSteps.back() : *next;
}

double PageZoom::smaller(double level) {
  const auto* next = std::lower_bound(kSteps.begin(), kSteps.end(), level - 1e-9);
  return next == kSteps.begin() ? kSteps.front() : *(next - 1);
}

double text_scaling(GtkSettings* settings) {
  int dpi = 0;
  g_object_get(settings, "gtk-xft-dpi", &dpi, nullptr);
  return dpi > 0 ? dpi / kNormalXftDpi : 1.0;  // -1: not set, the normal size
}

void add_zoom_actions(GActionMap* actions, WebKitWebView* view,
                      const std::filesystem::path& settings_file) {
  auto* state = new ZoomState{view, settings_file, stored_level(settings_file)};
  // The state lives as long as the view.
  g_object_set_data_full(G_OBJECT(view), kStateKey, state,
                         [](gpointer data) { delete static_cast<ZoomState*>(data); });
  const std::array<GActionEntry, 3> entries{{
      {"zoom-in", zoom_in, nullptr, nullptr, nullptr, {}},
      {"zoom-out", zoom_out, nullptr, nullptr, nullptr, {}},
      {"zoom-reset", zoom_reset, nullptr, nullptr, nullptr, {}},
  }};
  g_action_map_add_action_entries(actions, entries.data(), static_cast<int>(entries.size()), state);
  // Disconnected when the view goes, with the state.
  g_signal_connect_object(gtk_widget_get_settings(GTK_WIDGET(view)), "notify::gtk-xft-dpi",
                          G_CALLBACK(on_text_scaling), view, static_cast<GConnectFlags>(0));
  apply(*state);
}

}  // namespace quorvel
