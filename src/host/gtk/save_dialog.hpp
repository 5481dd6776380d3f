#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace quorvel {

// Asks where to save a file with the desktop's own save dialog (GTK's native file chooser,
// modal to the program's window), `suggested_name` filled in, in the user's documents folder.
// `chosen` is called once: with the path, or with nothing when the user cancels.
void ask_save_path(const std::string& suggested_name,
                   std::function<void(std::optional<std::filesystem::path>)> chosen);

}  // namespace quorvel
