#include "lib/version_option.hpp"

#include <algorithm>
#include <ranges>
#include <span>
#include <string_view>

#include "lib/version.hpp"

namespace quorvel {

bool asks_for_version(int argc, const char* const* argv) {
  const std::span arguments(argv, static_cast<std::size_t>(argc));
  // The first entry is the program's own name.
  return std::ranges::any_of(arguments | std::views::drop(1), [](const char* argument) {
    return std::string_view(argument) == "--version";
  });
}

std::string version_line() { return std::string(kAppName) + " " + kAppVersion; }

}  // namespace quorvel
