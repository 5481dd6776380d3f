// Edit → Select All in a real web view: it selects a field's text and, outside a field, none of
// the page's own words.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <string>

#include "host/gtk/select_all.hpp"
#include "tests/desktop/web_view_wait.hpp"

namespace quorvel {
namespace {

using testing::keep_title;
using testing::run_until;

TEST(SelectAll, SelectsTheFocusedFieldsTextAndNothingOutsideAField) {
  GtkWidget* window = gtk_window_new();
  auto* view = WEBKIT_WEB_VIEW(webkit_web_view_new());
  gtk_window_set_child(GTK_WINDOW(window), GTK_WIDGET(view));
  gtk_window_present(GTK_WINDOW(window));
  std::string title;
  keep_title(view, &title);
  // The page reports what is selected after each step: "selected:<text>".
  webkit_web_view_load_html(view, R"(<!doctype html>
    <h1>Contacts</h1><button id="b">Add Contact</button><p>Ann Lee · Acme</p>
    <input id="name" value="Kimberly Ann"><input id="box" type="checkbox">
    <script>
      let step = 0;
      window.tell = () => {
        const e = document.activeElement;
        const inField = e && e.id === "name" ? e.value.slice(e.selectionStart, e.selectionEnd) : "";
        document.title = (++step) + ":" + String(getSelection()) + "|" + inField;
      };
      document.title = "ready";
    </script>)",
                            nullptr);
  ASSERT_TRUE(run_until([&] { return title == "ready"; }));

  struct Step {
    const char* focus;
    const char* reported;
  };
  const Step steps[] = {
      {"document.getElementById('b').focus()", "1:|"},
      {"document.activeElement.blur()", "2:|"},
      {"document.getElementById('box').focus()", "3:|"},
      {"document.getElementById('name').focus()", "4:Kimberly Ann|Kimberly Ann"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.focus);
    webkit_web_view_evaluate_javascript(view, step.focus, -1, nullptr, nullptr, nullptr, nullptr,
                                        nullptr);
    // Asked for once the selection was: the page's scripts run in the order they were sent.
    select_all_in_field(
        view,
        [](void* data) {
          webkit_web_view_evaluate_javascript(WEBKIT_WEB_VIEW(data), "tell()", -1, nullptr, nullptr,
                                              nullptr, nullptr, nullptr);
        },
        view);
    ASSERT_TRUE(run_until([&] { return title == step.reported; })) << title;
  }
  gtk_window_destroy(GTK_WINDOW(window));
}

}  // namespace
}  // namespace quorvel
