#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace quorvel {

// The files the user picked in the host's own file chooser, which the back end may read
// where they lie: the page names a file, it never gives a path.
class ChosenFiles {
 public:
  virtual ~ChosenFiles() = default;
  // The file named `name` (its name without folders) that the user last picked; nothing when
  // the host has no chooser of its own or the user picked no such file.
  [[nodiscard]] virtual std::optional<std::filesystem::path> chosen_file(
      std::string_view /*name*/) const {
    return std::nullopt;
  }
};

}  // namespace quorvel
