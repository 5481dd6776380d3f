// Peak memory of the workbook and CSV exports of 1,000,000 contacts (100,000 practices), each
// over the process's size just before the call, against 64 MiB: the rows go from the database
// into the writer one practice (or contact) at a time, so what an export holds does not grow
// with the data. Exits with status 1 when one is missed.

#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_data.hpp"
#include "commands/commands.hpp"
#include "db/row_query.hpp"
#include "export/export_calls.hpp"
#include "fresh_state.hpp"
#include "lib/startup.hpp"
#include "peak_memory.hpp"
#include "ratio_reporter.hpp"

namespace quorvel::bench {
namespace {

constexpr int kRounds = 20;  // of the 50,000-contact sample, each under names of its own
constexpr double kLimitMiB = 64;

// The million contacts, stored one round at a time, so that the set-up never holds them all.
std::unique_ptr<DbState> stored_million(const std::filesystem::path& file) {
  std::unique_ptr<DbState> state = must(open_database_file(file));
  const std::vector<PracticeWithContacts> sample = sample_practices();
  for (int round = 0; round < kRounds; ++round) {
    std::vector<PracticeWithContacts> practices = sample;
    for (PracticeWithContacts& entry : practices) {
      entry.practice.name += " " + std::to_string(round);
    }
    must(import_contacts(*state, practices));
  }
  return state;
}

// Every contact's identifier in the contacts list's order, as the page sends them for the
// whole flat list, read without the records themselves.
std::vector<std::int64_t> listed_ids(DbState& state) {
  return must(state.run<std::vector<std::int64_t>>([](SQLite::Database& connection) {
    RowQuery query(connection,
                   "SELECT c.id FROM contacts c JOIN practices p ON p.id = c.practice_id "
                   "ORDER BY p.name, c.last_name, c.first_name, c.id");
    std::vector<std::int64_t> ids;
    while (query.next()) {
      ids.push_back(query.integer(0));
    }
    return ids;
  }));
}

bool measure(const std::filesystem::path& folder) {
  std::unique_ptr<DbState> state = stored_million(folder / "quorvel.db");
  const std::vector<std::int64_t> ids = listed_ids(*state);
  std::array<double, 1> load{};
  getloadavg(load.data(), 1);
  std::printf("Peak memory over the size before, %zu contacts (load average %.2f):\n", ids.size(),
              load[0]);
  const double workbook =
      peak_mib([&] { must(must(export_workbook_call(*state)).write(folder / "export.xlsx")); });
  const double csv =
      peak_mib([&] { must(must(export_csv_call(*state, ids)).write(folder / "export.csv")); });
  std::printf("  export to .xlsx  %7.1f MiB  (file %.0f MiB)\n", workbook,
              static_cast<double>(std::filesystem::file_size(folder / "export.xlsx")) / (1 << 20));
  std::printf("  export to .csv   %7.1f MiB  (file %.0f MiB)\n", csv,
              static_cast<double>(std::filesystem::file_size(folder / "export.csv")) / (1 << 20));
  // The figures go through the ratio printer as if they were times, the limit as the
  // reference, so that the summary reads like every other benchmark's.
  RatioReporter reporter;
  reporter.add_fastest("export_workbook_peak", workbook, workbook);
  reporter.add_fastest("export_csv_peak", csv, csv);
  reporter.add_fastest("limit_64_MiB", kLimitMiB, kLimitMiB);
  return reporter.print_ratios({{"export to .xlsx of 1,000,000 contacts, peak / 64 MiB",
                                 "export_workbook_peak", "limit_64_MiB", 1.0},
                                {"export to .csv of 1,000,000 contacts, peak / 64 MiB",
                                 "export_csv_peak", "limit_64_MiB", 1.0}});
}

}  // namespace
}  // namespace quorvel::bench

int main() {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("quorvel-bench-export-memory-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  int status = 1;
  try {
    status = quorvel::bench::measure(folder) ? 0 : 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "benchmark failed: %s\n", error.what());
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return status;
}
