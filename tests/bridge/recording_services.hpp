#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/bridge.hpp"

namespace quorvel::testing {

// Host services as a front door supplies them, remembering what the bridge asked for.
class RecordingServices : public HostServices {
 public:
  void open_url(const std::string& url, Completion done) override {
    opened.push_back(url);
    done(std::string("null"));
  }
  void run_in_background(std::function<CallResult()> work, Completion done) override {
    ++background_runs;
    done(work());
  }
  void save_export(const std::string& /*suggested_name*/, ExportWriter /*write*/,
                   Completion done) override {
    done(std::string(R"({"cancelled":true})"));
  }
  // As a desktop whose chooser picked the files in `picked`.
  [[nodiscard]] std::optional<std::filesystem::path> chosen_file(
      std::string_view name) const override {
    for (const std::filesystem::path& file : picked) {
      if (file.filename() == name) {
        return file;
      }
    }
    return std::nullopt;
  }

  std::vector<std::string> opened;
  std::vector<std::filesystem::path> picked;
  int background_runs = 0;
};

}  // namespace quorvel::testing
