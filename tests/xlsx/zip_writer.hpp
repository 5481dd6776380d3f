#pragma once

#include <string>
#include <vector>

namespace quorvel::testing {

struct ZipEntry {
  std::string name;
  std::string content;
  bool compressed = true;  // deflated; stored as-is otherwise
};

// A zip archive holding the entries, in memory. A later entry replaces an earlier one of the
// same name; an entry libzip refuses (such as an empty name) is left out.
[[nodiscard]] std::string make_zip(const std::vector<ZipEntry>& entries);

}  // namespace quorvel::testing
