/*
 * Turns the command line into an Options value in one pass from left to right, starting from the
 * defaults and stopping at the first argument it cannot take; a repeated option keeps its last
 * value.
 */
#include "options.hpp"

#include <charconv>
#include <string_view>

namespace quorvel::devhost {

namespace {

constexpr int kHighestPort = 65535;

std::optional<int> parse_port(std::string_view text) {
  int port = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
  // from_chars stops at the first character it cannot use, so "80x" yields 80 without an error and
  // only the end check turns it down.
  if (error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  if (port < 0 || port > kHighestPort) {
    return std::nullopt;
  }
  return port;
}

}  // namespace

Result<Options> parse_options(int argc, char** argv, std::filesystem::path default_assets) {
  Options options;
  options.assets = std::move(default_assets);
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
    if (option == "--no-launch") {
      options.launch = false;
      continue;
    }
    if (option != "--db" && option != "--port" && option != "--assets") {
      return Error{"unknown option " + std::string(option)};
    }
    // An empty value counts as missing, but one that looks like an option is taken as it stands:
    // `--db --port` names a database file "--port".
    if (i + 1 >= argc || *argv[i + 1] == '\0') {
      return Error{std::string(option) + " needs a value"};
    }
    const std::string_view value = argv[++i];
    if (option == "--db") {
      options.database = std::filesystem::path(value);
    } else if (option == "--assets") {
      options.assets = std::filesystem::path(value);
    } else if (auto port = parse_port(value)) {
      options.port = *port;
    } else {
      return Error{"--port needs a number from 0 to 65535, got " + std::string(value)};
    }
  }
  return options;
}

}  // namespace quorvel::devhost
