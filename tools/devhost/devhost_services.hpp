#pragma once

#include <string>
#include <vector>

#include "bridge/bridge.hpp"

namespace quorvel::devhost {

// The host services of the browser front door. Accepted URLs are remembered so tests
// can see what the page asked to open; with `launch` they also go to the system's
// default handler. Work runs inline: the dev host serves one call at a time anyway.
class DevHostServices : public HostServices {
 public:
  explicit DevHostServices(bool launch);

  void open_url(const std::string& url, Completion done) override;
  void run_in_background(std::function<CallResult()> work, Completion done) override;
  // Writes the export to a temporary folder and answers its bytes for the page to download.
  void save_export(const std::string& suggested_name, ExportWriter write, Completion done) override;

  // Every URL opened so far, oldest first.
  [[nodiscard]] const std::vector<std::string>& opened() const;

 private:
  bool launch_;
  std::vector<std::string> opened_;
};

}  // namespace quorvel::devhost
