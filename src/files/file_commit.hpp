#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include "result/result.hpp"

namespace quorvel::files {

// A file is written under a temporary name in its own folder and only then renamed to its
// name, so that a failure or a crash half-way never leaves a partial file under that name.

// The temporary name for `target`: hidden, in the same folder, unique to this process.
std::filesystem::path temporary_beside(const std::filesystem::path& target);

// Flushes `temporary` to the disk and renames it to `target`, replacing a file there. On
// failure `temporary` is removed and the error says why.
Result<Nothing> commit_file(const std::filesystem::path& temporary,
                            const std::filesystem::path& target);

// Hands a piece of a file's text on to the file.
using Piece = std::function<void(std::string_view piece)>;
// Makes a file's text, piece by piece, handing each to the Piece it is given.
using Producer = std::function<void(const Piece& write)>;

// Writes what `produce` hands over, in order, as the whole of `target`, under a temporary name
// first; when `produce` throws, the temporary file is removed and the exception goes on.
Result<Nothing> write_file_from(const Producer& produce, const std::filesystem::path& target);

// Writes `text` as the whole of `target`, under a temporary name first.
Result<Nothing> write_whole_file(std::string_view text, const std::filesystem::path& target);

// Removes `temporary` after a failed write; a missing file is no error.
void discard_file(const std::filesystem::path& temporary);

// Removes the temporary files in `folder` that a process no longer running left behind (a
// crash or power cut half-way through a write); a running process's are left alone.
void discard_abandoned_temporaries(const std::filesystem::path& folder);

}  // namespace quorvel::files
