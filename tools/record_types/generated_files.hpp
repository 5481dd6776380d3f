#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The files the interface is given from the back end's field lists, and their upkeep: they
// are kept in the source tree, so that the interface builds, type-checks and runs its tests
// before any C++ is built, and a test fails while one of them is not what the lists make.
namespace quorvel::record_types {

struct GeneratedFile {
  std::string name;  // inside the folder it is written to
  std::string text;
};

// `records.ts`, the TypeScript interfaces of the records, and `emptyRecords.json`, the empty
// record of each record that calls send and the database stores.
std::vector<GeneratedFile> generated_files();

// Writes every file into `folder`, which must exist.
void write_files(const std::filesystem::path& folder);

// The names of the files in `folder` that are missing or differ from what the lists make.
std::vector<std::string> stale_files(const std::filesystem::path& folder);

}  // namespace quorvel::record_types
