#pragma once

#include <string>

#include "host/gtk/asset_table.hpp"
#include "result/result.hpp"

namespace quorvel {

struct AppIdentity {
  std::string product_name;
  std::string identifier;
};

struct WindowDefinition {
  std::string label;
  std::string title;
  int width = 0;
  int height = 0;
  int min_width = 0;
  int min_height = 0;
  // The page of the embedded interface the window loads, once.
  std::string page_uri;
};

// Everything fixed when the program was built: who it is, its one window, the interface
// it serves. Read-only once built.
struct AppContext {
  AppIdentity identity;
  WindowDefinition window;
  AssetTable assets;
};

// Fails with a description when the embedded interface cannot be read.
Result<AppContext> build_app_context();

}  // namespace quorvel
