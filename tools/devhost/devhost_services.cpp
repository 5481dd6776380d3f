#include "devhost_services.hpp"

#include <gio/gio.h>

#include <utility>

namespace quorvel::devhost {

DevHostServices::DevHostServices(bool launch) : launch_(launch) {}

void DevHostServices::open_url(const std::string& url, Completion done) {
  if (launch_) {
    // GIO's default-handler launch; no shell is involved.
    GError* error = nullptr;
    if (g_app_info_launch_default_for_uri(url.c_str(), nullptr, &error) == FALSE) {
      std::string reason = error != nullptr ? error->message : "unknown error";
      g_clear_error(&error);
      done(Error{"failed to open " + url + ": " + reason});
      return;
    }
  }
  opened_.push_back(url);
  done(std::string("null"));
}

void DevHostServices::run_in_background(std::function<CallResult()> work, Completion done) {
  done(work());
}

const std::vector<std::string>& DevHostServices::opened() const { return opened_; }

}  // namespace quorvel::devhost
