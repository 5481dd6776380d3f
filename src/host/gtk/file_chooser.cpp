#include "host/gtk/file_chooser.hpp"

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace quorvel {

namespace {

// Travels from on_run_file_chooser to on_response, which deletes it. `services` is borrowed and
// must outlive the dialog.
struct OpenChoice {
  WebKitFileChooserRequest* request;
  DesktopServices* services;
};

std::vector<std::filesystem::path> picked_files(GtkFileChooser* chooser) {
  std::vector<std::filesystem::path> picked;
  GListModel* files = gtk_file_chooser_get_files(chooser);
  for (guint index = 0; index < g_list_model_get_n_items(files); ++index) {
    auto* file = static_cast<GFile*>(g_list_model_get_item(files, index));
    // A picked file need not have a local path; g_file_get_path then gives null and the file is
    // left out, so three picks with one such file yield two paths.
    std::unique_ptr<char, decltype(&g_free)> path(g_file_get_path(file), g_free);
    if (path) {
      picked.emplace_back(path.get());
    }
    g_object_unref(file);
  }
  g_object_unref(files);
  return picked;
}

void on_response(GtkNativeDialog* dialog, int response, gpointer data) {
  std::unique_ptr<OpenChoice> choice(static_cast<OpenChoice*>(data));
  std::vector<std::filesystem::path> picked;
  if (response == GTK_RESPONSE_ACCEPT) {
    picked = picked_files(GTK_FILE_CHOOSER(dialog));
  }
  // Dismissing the dialog and picking only files without a local path end the same way, so
  // choose_files is not reached from here with an empty list.
  if (picked.empty()) {
    webkit_file_chooser_request_cancel(choice->request);
  } else {
    choose_files(choice->request, picked, *choice->services);
  }
  g_object_unref(choice->request);
  gtk_native_dialog_destroy(dialog);
  g_object_unref(dialog);
}

gboolean on_run_file_chooser(WebKitWebView* view, WebKitFileChooserRequest* request,
                             gpointer services) {
  const bool several = webkit_file_chooser_request_get_select_multiple(request) != FALSE;
  GtkNativeDialog* dialog = GTK_NATIVE_DIALOG(gtk_file_chooser_native_new(
      several ? "Select Files" : "Select File", GTK_WINDOW(gtk_widget_get_root(GTK_WIDGET(view))),
      GTK_FILE_CHOOSER_ACTION_OPEN, nullptr, nullptr));
  gtk_native_dialog_set_modal(dialog, TRUE);
  gtk_file_chooser_set_select_multiple(GTK_FILE_CHOOSER(dialog), several ? TRUE : FALSE);
  add_import_filters(GTK_FILE_CHOOSER(dialog));
  auto* choice = new OpenChoice{WEBKIT_FILE_CHOOSER_REQUEST(g_object_ref(request)),
                                static_cast<DesktopServices*>(services)};
  g_signal_connect(dialog, "response", G_CALLBACK(on_response), choice);
  gtk_native_dialog_show(dialog);
  return TRUE;
}

}  // namespace

void add_import_filters(GtkFileChooser* chooser) {
  // The page's only file input is the import's; WebKit hands on the MIME types of its accept
  // list but not its extensions, so the chooser is told them here.
  constexpr std::array<const char*, 4> kSuffixes{"xlsx", "xlsm", "csv", "tsv"};
  GtkFileFilter* readable = gtk_file_filter_new();
  gtk_file_filter_set_name(readable, "Workbooks and CSV files (.xlsx, .xlsm, .csv, .tsv)");
  for (const char* suffix : kSuffixes) {
    gtk_file_filter_add_suffix(readable, suffix);  // in any letter case
  }
  GtkFileFilter* all = gtk_file_filter_new();
  gtk_file_filter_set_name(all, "All files");
  gtk_file_filter_add_pattern(all, "*");
  gtk_file_chooser_add_filter(chooser, readable);
  gtk_file_chooser_add_filter(chooser, all);
  gtk_file_chooser_set_filter(chooser, readable);
  g_object_unref(readable);
  g_object_unref(all);
}

void choose_files(WebKitFileChooserRequest* request,
                  const std::vector<std::filesystem::path>& files, DesktopServices& services) {
  // `list` below points into these strings, so `paths` must stay unchanged until WebKit has been
  // called.
  std::vector<std::string> paths(files.begin(), files.end());
  std::vector<const char*> list;
  list.reserve(paths.size() + 1);
  for (const std::string& path : paths) {
    list.push_back(path.c_str());
  }
  // WebKit takes no count and reads up to a null pointer: two files make three entries.
  list.push_back(nullptr);
  // The services learn of the files before the page does, so a call the page makes on seeing its
  // selection already finds them.
  services.remember_chosen(files);
  webkit_file_chooser_request_select_files(request, list.data());
}

void connect_file_chooser(WebKitWebView* view, DesktopServices& services) {
  g_signal_connect(view, "run-file-chooser", G_CALLBACK(on_run_file_chooser), &services);
}

}  // namespace quorvel
