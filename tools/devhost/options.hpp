#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "result/result.hpp"

namespace quorvel::devhost {

inline constexpr int kDefaultPort = 1420;

struct Options {
  std::optional<std::filesystem::path> database;  // none: the app's own database
  int port = kDefaultPort;                        // 0: any free port
  std::filesystem::path assets;
  bool launch = true;
};

inline constexpr const char* kUsage =
    "usage: quorvel-devhost [--db FILE] [--port N] [--assets DIR] [--no-launch]";

// The options, or the reason the command line is not understood.
Result<Options> parse_options(int argc, char** argv, std::filesystem::path default_assets);

}  // namespace quorvel::devhost
