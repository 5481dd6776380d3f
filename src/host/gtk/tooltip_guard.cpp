#include "host/gtk/tooltip_guard.hpp"

#include <gtk/gtk.h>

namespace quorvel {

namespace {

// Where the last press was, while the pointer has not moved away from it since.
struct PressedAt {
  bool pressed = false;
  double x = 0;
  double y = 0;
};

gboolean watch_pointer(GtkEventControllerLegacy* /*controller*/, GdkEvent* event, gpointer data) {
  auto* state = static_cast<PressedAt*>(data);
  double x = 0;
  double y = 0;
  switch (gdk_event_get_event_type(event)) {
    case GDK_BUTTON_PRESS:
      if (gdk_event_get_position(event, &x, &y) != FALSE) {
        *state = {true, x, y};
      }
      break;
    case GDK_MOTION_NOTIFY:
      if (gdk_event_get_position(event, &x, &y) != FALSE && (x != state->x || y != state->y)) {
        state->pressed = false;
      }
      break;
    default:
      break;
  }
  // Every event goes on to the web view.
  return FALSE;
}

gboolean hold_tooltip(GtkWidget* view, int /*x*/, int /*y*/, gboolean keyboard,
                      GtkTooltip* /*tooltip*/, gpointer data) {
  if (keyboard == FALSE && static_cast<PressedAt*>(data)->pressed) {
    // Ends the emission before the web view's own handler offers its tooltip.
    g_signal_stop_emission_by_name(view, "query-tooltip");
  }
  return FALSE;
}

}  // namespace

void guard_tooltips(WebKitWebView* view) {
  auto* state = new PressedAt();
  g_object_set_data_full(G_OBJECT(view), "quorvel-tooltip-guard", state,
                         [](gpointer data) { delete static_cast<PressedAt*>(data); });
  GtkEventController* controller = gtk_event_controller_legacy_new();
  gtk_event_controller_set_propagation_phase(controller, GTK_PHASE_CAPTURE);
  g_signal_connect(controller, "event", G_CALLBACK(watch_pointer), state);
  gtk_widget_add_controller(GTK_WIDGET(view), controller);
  g_signal_connect(view, "query-tooltip", G_CALLBACK(hold_tooltip), state);
}

}  // namespace quorvel
