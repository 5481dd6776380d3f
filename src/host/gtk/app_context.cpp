/*
 * Puts together the program's fixed description: its identity, its one window and the embedded
 * interface. The assets are loaded first, and if that fails their error is passed on unchanged and
 * no context is built.
 */
#include "host/gtk/app_context.hpp"

#include "host/gtk/app_scheme.hpp"
#include "lib/startup.hpp"
#include "lib/version.hpp"

extern "C" GResource* quorvel_resources_get_resource(void);

namespace quorvel {

Result<AppContext> build_app_context() {
  Result<AssetTable> assets =
      AssetTable::load(quorvel_resources_get_resource(), "/com/quorvel/quorvelcrm/ui/");
  if (!assets) {
    return std::move(assets).error();
  }
  return AppContext{
      .identity = {.product_name = "quorvel-crm", .identifier = kAppIdentifier},
      .window = {.label = "main",
                 .title = kAppName,
                 .width = 1200,
                 .height = 800,
                 .min_width = 900,
                 .min_height = 600,
                 .page_uri = std::string(kAppOrigin) + "/index.html"},
      .assets = std::move(*assets),
  };
}

}  // namespace quorvel
