// The desktop's file chooser for the import: it offers the files the import reads, chosen at
// the start, and all files.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "host/gtk/file_chooser.hpp"

namespace quorvel {
namespace {

bool shows(GtkFileFilter* filter, const char* name) {
  GFileInfo* info = g_file_info_new();
  g_file_info_set_display_name(info, name);
  g_file_info_set_content_type(info, "application/octet-stream");
  const bool matched = gtk_filter_match(GTK_FILTER(filter), info) != FALSE;
  g_object_unref(info);
  return matched;
}

TEST(FileChooser, OffersTheImportsFilesFirstAndAllFiles) {
  GtkFileChooserNative* dialog = gtk_file_chooser_native_new(
      "Select File", nullptr, GTK_FILE_CHOOSER_ACTION_OPEN, nullptr, nullptr);
  auto* chooser = GTK_FILE_CHOOSER(dialog);
  add_import_filters(chooser);

  GListModel* filters = gtk_file_chooser_get_filters(chooser);
  ASSERT_EQ(g_list_model_get_n_items(filters), 2U);
  auto* readable = GTK_FILE_FILTER(g_list_model_get_item(filters, 0));
  auto* all = GTK_FILE_FILTER(g_list_model_get_item(filters, 1));
  EXPECT_STREQ(gtk_file_filter_get_name(readable),
               "Workbooks and CSV files (.xlsx, .xlsm, .csv, .tsv)");
  EXPECT_STREQ(gtk_file_filter_get_name(all), "All files");
  EXPECT_EQ(gtk_file_chooser_get_filter(chooser), readable);

  for (const char* name : {"book.xlsx", "BOOK.XLSX", "macros.xlsm", "list.csv", "tabs.TSV"}) {
    EXPECT_TRUE(shows(readable, name)) << name;
    EXPECT_TRUE(shows(all, name)) << name;
  }
  for (const char* name : {"old.xls", "notes.txt", "xlsx", "book.xlsx.bak"}) {
    EXPECT_FALSE(shows(readable, name)) << name;
    EXPECT_TRUE(shows(all, name)) << name;
  }
  g_object_unref(readable);
  g_object_unref(all);
  g_object_unref(filters);
  g_object_unref(dialog);
}

}  // namespace
}  // namespace quorvel
