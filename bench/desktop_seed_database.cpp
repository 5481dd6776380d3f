// Writes the benchmark's 5,000 practices with 50,000 contacts into a new database file,
// through the same start-up and import as the program; with --empty only the schema and
// the default templates: desktop-bench-seed [--empty] FILE
#include <cstdio>
#include <memory>
#include <string_view>

#include "bench_data.hpp"
#include "commands/commands.hpp"
#include "lib/startup.hpp"

int main(int argc, char** argv) {
  const bool empty = argc == 3 && std::string_view(argv[1]) == "--empty";
  if (argc != 2 && !empty) {
    std::fprintf(stderr, "usage: %s [--empty] DATABASE_FILE\n", argv[0]);
    return 2;
  }
  const quorvel::Result<std::unique_ptr<quorvel::DbState>> opened =
      quorvel::open_database_file(argv[argc - 1]);
  if (!opened) {
    std::fprintf(stderr, "%s\n", opened.error().message.c_str());
    return 1;
  }
  if (empty) {
    return 0;
  }
  const quorvel::Result<std::int64_t> stored =
      quorvel::import_contacts(**opened, quorvel::bench::sample_practices());
  if (!stored) {
    std::fprintf(stderr, "import failed: %s\n", stored.error().message.c_str());
    return 1;
  }
  std::printf("%lld contacts stored\n", static_cast<long long>(*stored));
  return 0;
}
