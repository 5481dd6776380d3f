#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "bridge/bridge.hpp"
#include "pending_downloads.hpp"

namespace quorvel::devhost {

// Where a browser fetches an export, followed by its key.
inline constexpr std::string_view kDownloadPath = "/download/";

// The host services of the browser front door. Accepted URLs are remembered so tests
// can see what the page asked to open; with `launch` they also go to the system's
// default handler. Work runs inline: the dev host serves one call at a time anyway. Exports
// wait in `downloads` for the page to fetch them.
class DevHostServices : public HostServices {
 public:
  DevHostServices(bool launch, PendingDownloads& downloads);

  void open_url(const std::string& url, Completion done) override;
  void run_in_background(std::function<CallResult()> work, Completion done) override;
  // Writes the export to a temporary folder and answers where the page downloads it from.
  void save_export(const std::string& suggested_name, ExportWriter write, Completion done) override;

  // Every URL opened so far, oldest first.
  [[nodiscard]] const std::vector<std::string>& opened() const;

 private:
  bool launch_;
  PendingDownloads& downloads_;
  std::vector<std::string> opened_;
};

}  // namespace quorvel::devhost
