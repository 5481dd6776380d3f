#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "bridge/bridge.hpp"

namespace quorvel {

// The host services of the desktop program: URLs go to the desktop's default handler
// through GIO (never a shell); slow work runs on GLib's worker threads and its answer is
// delivered on the main thread; exports go where the desktop's save dialog says; a file the
// user picked for the page may be read where it lies.
class DesktopServices final : public HostServices {
 public:
  void open_url(const std::string& url, Completion done) override;
  void run_in_background(std::function<CallResult()> work, Completion done) override;
  void save_export(const std::string& suggested_name, ExportWriter write, Completion done) override;
  [[nodiscard]] std::optional<std::filesystem::path> chosen_file(
      std::string_view name) const override;

  // The files the user just picked in the window's file chooser, in place of those before.
  void remember_chosen(std::vector<std::filesystem::path> files);

 private:
  std::vector<std::filesystem::path> chosen_;
};

}  // namespace quorvel
