#pragma once

#include "bridge/bridge.hpp"

namespace quorvel {

// The host services of the desktop program: URLs go to the desktop's default handler
// through GIO (never a shell); slow work runs on GLib's worker threads and its answer is
// delivered on the main thread; exports go where the desktop's save dialog says.
class DesktopServices final : public HostServices {
 public:
  void open_url(const std::string& url, Completion done) override;
  void run_in_background(std::function<CallResult()> work, Completion done) override;
  void save_export(const std::string& suggested_name, ExportWriter write, Completion done) override;
};

}  // namespace quorvel
