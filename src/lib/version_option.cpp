/*
 * Looks for the version option among the arguments and builds the line that answers it.
 */
#include "lib/version_option.hpp"

#include <span>
#include <string_view>

#include "lib/version.hpp"

namespace quorvel {

bool asks_for_version(int argc, const char* const* argv) {
  const std::span arguments(argv, static_cast<std::size_t>(argc));
  // The first entry is the program's own name.
  for (std::size_t index = 1; index < arguments.size(); ++index) {
    // The whole argument must match, at any position: --version=1 does not count.
    if (std::string_view(arguments[index]) == "--version") {
      return true;
    }
  }
  return false;
}

std::string version_line() { return std::string(kAppName) + " " + kAppVersion; }

}  // namespace quorvel
