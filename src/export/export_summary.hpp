#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

#include "result/result.hpp"

namespace quorvel {

// What an export wrote: the contacts, and how many of their values were too long for the
// file's format and went out cut at its limit (a workbook cell holds 32,767 characters).
struct ExportSummary {
  std::size_t count = 0;
  std::size_t cut = 0;
};

// Writes an export file at the path it is given. It holds its own copy of the records or reads
// them as it writes on a read-only connection of its own, so it may run on a worker thread.
using ExportWriter = std::function<Result<ExportSummary>(const std::filesystem::path&)>;

// An export ready to be written, for the host to ask where (or to hand to a browser).
struct ExportJob {
  std::string suggested_name;
  ExportWriter write;
};

}  // namespace quorvel
