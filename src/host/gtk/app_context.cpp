#include "host/gtk/app_context.hpp"

#include "host/gtk/app_scheme.hpp"
#include "lib/startup.hpp"
#include "lib/version.hpp"

extern "C" GResource* quorvel_resources_get_resource(void);

namespace quorvel {

std::variant<AppContext, std::string> build_app_context() {
  auto assets = AssetTable::load(quorvel_resources_get_resource(), "/com/quorvel/quorvelcrm/ui/");
  if (auto* failure = std::get_if<std::string>(&assets)) {
    return *failure;
  }
  return AppContext{
      .identity = {.product_name = "quorvel-crm",
                   .version = kAppVersion,
                   .identifier = kAppIdentifier},
      .window = {.label = "main",
                 .title = kAppName,
                 .width = 1200,
                 .height = 800,
                 .min_width = 900,
                 .min_height = 600,
                 .page_uri = std::string(kAppOrigin) + "/index.html"},
      .assets = std::move(std::get<AssetTable>(assets)),
  };
}

}  // namespace quorvel
