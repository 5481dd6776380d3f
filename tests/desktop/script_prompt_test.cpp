// The page's yes/no questions in a real web view: each comes as the program's own dialog, with
// the question as its text and its verb on the button that says yes, and the page gets the
// answer the user gave.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <string>

#include "host/gtk/script_prompt.hpp"
#include "tests/desktop/web_view_wait.hpp"

namespace quorvel {
namespace {

TEST(PromptVerb, IsTheVerbTheQuestionBeginsWithElseOk) {
  EXPECT_EQ(prompt_verb("Delete Dr. Ann Lee?"), "Delete");
  EXPECT_EQ(prompt_verb("Delete \"Acme\" and its 2 contacts?"), "Delete");
  EXPECT_EQ(prompt_verb("Discard your changes?"), "Discard");
  EXPECT_EQ(prompt_verb("Restore the backup of Jan 2, 2027? It replaces all practices"), "Restore");
  EXPECT_EQ(prompt_verb("Deleted?"), "OK");
  EXPECT_EQ(prompt_verb("delete it?"), "OK");
  EXPECT_EQ(prompt_verb("Are you sure you want to delete it?"), "OK");
  EXPECT_EQ(prompt_verb(""), "OK");
}

using testing::keep_title;
using testing::run_until;

// The open top-level window other than `main`, if there is one.
GtkWindow* other_window(GtkWidget* main) {
  GListModel* windows = gtk_window_get_toplevels();
  for (guint i = 0; i < g_list_model_get_n_items(windows); ++i) {
    auto* window = GTK_WINDOW(g_list_model_get_item(windows, i));
    g_object_unref(window);  // the list keeps it
    if (GTK_WIDGET(window) != main && gtk_widget_get_visible(GTK_WIDGET(window))) {
      return window;
    }
  }
  return nullptr;
}

struct Question {
  const char* text;
  const char* verb;
  int answer;
  const char* page_got;
};

TEST(ScriptPrompt, AsksInTheProgramsOwnDialogAndHandsTheAnswerToThePage) {
  GtkWidget* window = gtk_window_new();
  auto* view = WEBKIT_WEB_VIEW(webkit_web_view_new());
  gtk_window_set_child(GTK_WINDOW(window), GTK_WIDGET(view));
  gtk_window_present(GTK_WINDOW(window));
  ask_page_questions_natively(view);
  std::string title;
  keep_title(view, &title);
  webkit_web_view_load_html(view, R"(<!doctype html><script>
    window.ask = (question) => { document.title = question + " " + confirm(question); };
    document.title = "ready";
  </script>)",
                            nullptr);
  ASSERT_TRUE(run_until([&] { return title == "ready"; }));

  const Question questions[] = {
      {"Delete Dr. Ann Lee?", "Delete", GTK_RESPONSE_ACCEPT, "true"},
      {"Discard your changes?", "Discard", GTK_RESPONSE_CANCEL, "false"},
      // Escape or the window's close button.
      {"Restore the backup of Jan 2, 2027?", "Restore", GTK_RESPONSE_DELETE_EVENT, "false"},
      {"Continue?", "OK", GTK_RESPONSE_ACCEPT, "true"},
  };
  for (const Question& question : questions) {
    SCOPED_TRACE(question.text);
    title.clear();
    const std::string call = std::string("ask(") + "'" + question.text + "')";
    webkit_web_view_evaluate_javascript(view, call.c_str(), -1, nullptr, nullptr, nullptr, nullptr,
                                        nullptr);
    GtkWindow* dialog = nullptr;
    ASSERT_TRUE(run_until([&] { return (dialog = other_window(window)) != nullptr; }));
    EXPECT_STREQ(gtk_window_get_title(dialog), kPromptTitle);
    EXPECT_TRUE(gtk_window_get_modal(dialog));
    EXPECT_EQ(gtk_window_get_transient_for(dialog), GTK_WINDOW(window));
    char* text = nullptr;
    g_object_get(dialog, "text", &text, nullptr);
    EXPECT_STREQ(text, question.text);
    g_free(text);
    GtkWidget* yes = gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
    ASSERT_NE(yes, nullptr);
    EXPECT_STREQ(gtk_button_get_label(GTK_BUTTON(yes)), question.verb);
    GtkWidget* no = gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
    ASSERT_NE(no, nullptr);
    EXPECT_STREQ(gtk_button_get_label(GTK_BUTTON(no)), "_Cancel");
    // The page waits for the answer.
    EXPECT_EQ(title.find(question.text), std::string::npos);

    gtk_dialog_response(GTK_DIALOG(dialog), question.answer);
    const std::string page_got = std::string(question.text) + " " + question.page_got;
    ASSERT_TRUE(run_until([&] { return title == page_got; })) << title;
    EXPECT_EQ(other_window(window), nullptr);
  }
  gtk_window_destroy(GTK_WINDOW(window));
}

}  // namespace
}  // namespace quorvel
