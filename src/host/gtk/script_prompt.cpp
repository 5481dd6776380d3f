#include "host/gtk/script_prompt.hpp"

#include <array>

namespace quorvel {

namespace {

// The verbs the page's questions begin with; a question that begins otherwise is answered "OK".
constexpr std::array<std::string_view, 3> kVerbs{"Delete", "Discard", "Restore"};

// What cannot be undone is drawn as such (GTK's destructive style).
constexpr std::array<std::string_view, 2> kDestructiveVerbs{"Delete", "Discard"};

bool is_one_of(std::string_view word, const auto& words) {
  for (std::string_view known : words) {
    if (word == known) {
      return true;
    }
  }
  return false;
}

void on_response(GtkDialog* dialog, int response, gpointer data) {
  auto* question = static_cast<WebKitScriptDialog*>(data);
  webkit_script_dialog_confirm_set_confirmed(question, response == GTK_RESPONSE_ACCEPT);
  webkit_script_dialog_close(question);
  webkit_script_dialog_unref(question);
  gtk_window_destroy(GTK_WINDOW(dialog));
}

gboolean on_script_dialog(WebKitWebView* view, WebKitScriptDialog* question, gpointer /*data*/) {
  if (webkit_script_dialog_get_dialog_type(question) != WEBKIT_SCRIPT_DIALOG_CONFIRM) {
    return FALSE;  // the page asks nothing else; anything else WebKit shows as it does
  }
  const char* text = webkit_script_dialog_get_message(question);
  const std::string verb = prompt_verb(text);
  auto* parent = GTK_WINDOW(gtk_widget_get_root(GTK_WIDGET(view)));
  GtkWidget* dialog = gtk_message_dialog_new(
      parent, static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
      GTK_MESSAGE_QUESTION, GTK_BUTTONS_NONE, "%s", text);
  gtk_window_set_title(GTK_WINDOW(dialog), kPromptTitle);
  gtk_dialog_add_button(GTK_DIALOG(dialog), "_Cancel", GTK_RESPONSE_CANCEL);
  GtkWidget* yes = gtk_dialog_add_button(GTK_DIALOG(dialog), verb.c_str(), GTK_RESPONSE_ACCEPT);
  if (is_one_of(verb, kDestructiveVerbs)) {
    gtk_widget_add_css_class(yes, "destructive-action");
  }
  // Enter says yes, Escape no, as the standard prompt had it.
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
  g_signal_connect(dialog, "response", G_CALLBACK(on_response), webkit_script_dialog_ref(question));
  gtk_window_present(GTK_WINDOW(dialog));
  return TRUE;
}

}  // namespace

std::string prompt_verb(std::string_view question) {
  const std::string_view first = question.substr(0, question.find_first_of(" ?"));
  return is_one_of(first, kVerbs) ? std::string(first) : "OK";
}

void ask_page_questions_natively(WebKitWebView* view) {
  g_signal_connect(view, "script-dialog", G_CALLBACK(on_script_dialog), nullptr);
}

}  // namespace quorvel
