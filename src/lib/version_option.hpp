#pragma once

#include <string>

namespace quorvel {

// True when the command line holds `--version`, the one option the program reads itself:
// it then prints version_line() and ends without opening a window.
bool asks_for_version(int argc, const char* const* argv);

// "Quorvel CRM <version>".
std::string version_line();

}  // namespace quorvel
