#pragma once

#include "bridge/bridge.hpp"

namespace quorvel {

// Begins the error text of a URL the system could not open; GIO's description follows.
inline constexpr const char* kOpenFailedPrefix = "failed to open the URL: ";

// The host services of the desktop program: URLs go to the desktop's default handler
// through GIO (never a shell); slow work runs on GLib's worker threads and its answer is
// delivered on the main thread.
class DesktopServices final : public HostServices {
 public:
  void open_url(const std::string& url, Completion done) override;
  void run_in_background(std::function<CallResult()> work, Completion done) override;
};

}  // namespace quorvel
