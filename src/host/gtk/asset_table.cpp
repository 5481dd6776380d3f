/*
 * Indexes the files of a compiled-in resource by the path a page asks for. load walks the folders
 * once and records only paths and types; the bytes are looked up in the resource when content is
 * called.
 */
#include "host/gtk/asset_table.hpp"

#include <memory>

#include "host/gtk/mime_types.hpp"

namespace quorvel {

Result<AssetTable> AssetTable::load(GResource* resource, const std::string& root) {
  AssetTable table(resource);
  GError* error = nullptr;
  if (!table.add_folder(root, root, &error)) {
    // Copied before the GError that owns the message is freed.
    std::string text = error->message;
    g_error_free(error);
    return Error{"cannot list the embedded interface: " + text};
  }
  if (table.find("/index.html") == nullptr) {
    return Error{"the embedded interface has no index.html"};
  }
  return table;
}

const Asset* AssetTable::find(std::string_view path) const {
  auto found = assets_.find(path);
  return found == assets_.end() ? nullptr : &found->second;
}

GBytes* AssetTable::content(const Asset& asset, GError** error) const {
  return g_resource_lookup_data(resource_, asset.resource_path.c_str(),
                                G_RESOURCE_LOOKUP_FLAGS_NONE, error);
}

bool AssetTable::add_folder(const std::string& root, const std::string& folder, GError** error) {
  std::unique_ptr<char*, decltype(&g_strfreev)> names(
      g_resource_enumerate_children(resource_, folder.c_str(), G_RESOURCE_LOOKUP_FLAGS_NONE, error),
      &g_strfreev);
  if (!names) {
    return false;
  }
  for (char** name = names.get(); *name != nullptr; ++name) {
    std::string child = folder + *name;
    // GResource lists a subfolder with a closing slash, so `child` can serve as the next `folder`
    // unchanged.
    if (child.ends_with('/')) {
      if (!add_folder(root, child, error)) {
        return false;
      }
      continue;
    }
    // Keeps the root's closing slash as the first character: with root "/ui/", "/ui/assets/a.js"
    // becomes "/assets/a.js". So `root` must end in a slash.
    std::string page_path = child.substr(root.size() - 1);
    assets_.emplace(page_path, Asset{child, std::string(mime_type_for(child))});
  }
  return true;
}

}  // namespace quorvel
