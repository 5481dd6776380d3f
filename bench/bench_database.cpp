#include "bench_database.hpp"

#include <vector>

#include "bench_data.hpp"
#include "commands/commands.hpp"
#include "db/init.hpp"

namespace quorvel::bench {

SQLite::Database open_initialised(const std::string& file) {
  SQLite::Database connection(
      file, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLite::OPEN_URI | SQLite::OPEN_NOMUTEX);
  if (Result<Nothing> initialised = init(connection); !initialised) {
    throw std::runtime_error("init: " + initialised.error().message);
  }
  return connection;
}

std::unique_ptr<DbState> loaded_state(const std::string& file) {
  static const std::vector<PracticeWithContacts> practices = sample_practices();
  auto loaded = std::make_unique<DbState>(open_initialised(file));
  if (checked(import_contacts(*loaded, practices)) != kPracticeCount * kContactsPerPractice) {
    throw std::runtime_error("short load");
  }
  return loaded;
}

}  // namespace quorvel::bench
