#include "host/gtk/select_all.hpp"

namespace quorvel {

namespace {

// Whether the focus is in something that holds text the user can select: a text area, an
// editable element, or an input that takes typed text.
constexpr const char* kInField =
    "(() => { const e = document.activeElement; if (!e) return false;"
    " if (e.isContentEditable || e instanceof HTMLTextAreaElement) return true;"
    " return e instanceof HTMLInputElement && ['text', 'search', 'email', 'tel', 'url',"
    " 'password', 'number'].includes(e.type); })()";

struct Asked {
  SelectAllDone done;
  void* data;
};

void on_answer(GObject* object, GAsyncResult* result, gpointer data) {
  const Asked asked = *static_cast<Asked*>(data);
  delete static_cast<Asked*>(data);
  auto* view = WEBKIT_WEB_VIEW(object);
  GError* error = nullptr;
  JSCValue* in_field = webkit_web_view_evaluate_javascript_finish(view, result, &error);
  if (in_field != nullptr && jsc_value_to_boolean(in_field) == TRUE) {
    webkit_web_view_execute_editing_command(view, WEBKIT_EDITING_COMMAND_SELECT_ALL);
  }
  g_clear_error(&error);
  g_clear_object(&in_field);
  if (asked.done != nullptr) {
    asked.done(asked.data);
  }
}

}  // namespace

void select_all_in_field(WebKitWebView* view, SelectAllDone done, void* data) {
  webkit_web_view_evaluate_javascript(view, kInField, -1, nullptr, nullptr, nullptr, on_answer,
                                      new Asked{done, data});
}

}  // namespace quorvel
