#pragma once

#include <SQLiteCpp/Database.h>

#include <filesystem>
#include <string>

namespace quorvel::testing {

// A fresh folder under the system's temporary directory, removed with its contents
// when the object goes.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  [[nodiscard]] const std::filesystem::path& path() const { return path_; }
  [[nodiscard]] std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// A connection opened the way the program opens its database file.
SQLite::Database open_connection(const std::string& file);

// Every table's definition and rows as text, for checking that a file did not change.
std::string snapshot(SQLite::Database& connection);

}  // namespace quorvel::testing
