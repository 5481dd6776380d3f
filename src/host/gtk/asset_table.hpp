#pragma once

#include <gio/gio.h>

#include <map>
#include <string>
#include <string_view>

#include "result/result.hpp"

namespace quorvel {

struct Asset {
  std::string resource_path;
  std::string mime_type;
};

// The interface files compiled into the program, by the path the page asks for
// ("/index.html", "/assets/index-….js"). Built once from the GResource; nothing else is
// ever served.
class AssetTable {
 public:
  // Lists every file under `root` in `resource`. Fails with a description when the
  // resource cannot be read or holds no "/index.html".
  static Result<AssetTable> load(GResource* resource, const std::string& root);

  [[nodiscard]] const Asset* find(std::string_view path) const;
  // The asset's (decompressed) content; the caller owns the reference.
  [[nodiscard]] GBytes* content(const Asset& asset, GError** error) const;

 private:
  explicit AssetTable(GResource* resource) : resource_(resource) {}
  bool add_folder(const std::string& root, const std::string& folder, GError** error);

  GResource* resource_;
  std::map<std::string, Asset, std::less<>> assets_;
};

}  // namespace quorvel
