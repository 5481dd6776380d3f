#pragma once

#include <webkit/webkit.h>

#include <filesystem>
#include <vector>

#include "host/gtk/desktop_services.hpp"

namespace quorvel {

// Answers the page's file inputs with the desktop's own file chooser, as WebKit would, and
// tells `services` which files the user picked, so that the back end may read a picked file
// where it lies instead of the page handing its bytes over.
void connect_file_chooser(WebKitWebView* view, DesktopServices& services);

// Offers the files the import reads, first and chosen, and all files.
void add_import_filters(GtkFileChooser* chooser);

// Hands the picked `files` to the page's file input and tells `services` of them.
void choose_files(WebKitFileChooserRequest* request,
                  const std::vector<std::filesystem::path>& files, DesktopServices& services);

}  // namespace quorvel
