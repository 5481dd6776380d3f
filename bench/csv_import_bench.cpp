// Importing a CSV file of 5,000 practices with 50,000 contacts, from the file chosen to the
// contacts stored, as the desktop program does it (the back end reads the chosen file where it
// lies, previews it, and imports the kept preview), held against a short Python script that
// reads the same file with its csv module and stores the rows with sqlite3's executemany into
// the same schema (bench/csv_import_floor.py).

#include <SQLiteCpp/Database.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>

#include "bench_data.hpp"
#include "bridge/bridge.hpp"
#include "commands/commands.hpp"
#include "export/export_calls.hpp"
#include "fresh_state.hpp"
#include "lib/startup.hpp"
#include "ratio_reporter.hpp"
#include "repetitions.hpp"
#include "workbook_cells.hpp"

namespace quorvel::bench {
namespace {

constexpr const char* kFileName = "contacts.csv";
constexpr const char* kSheetName = "contacts";
constexpr int kRepetitions = 5;

std::filesystem::path g_folder;

// The desktop's chooser has handed the back end the sample file.
class ChosenSampleServices final : public HostServices {
 public:
  void open_url(const std::string& /*url*/, Completion done) override { done(Error{"not here"}); }
  void run_in_background(std::function<CallResult()> work, Completion done) override {
    done(work());
  }
  void save_export(const std::string& /*suggested_name*/, ExportWriter /*write*/,
                   Completion done) override {
    done(Error{"not here"});
  }
  [[nodiscard]] std::optional<std::filesystem::path> chosen_file(
      std::string_view name) const override {
    if (name != kFileName) return std::nullopt;
    return g_folder / kFileName;
  }
};

std::string call(Bridge& bridge, const std::string& name, const std::string& arguments) {
  std::string answer;
  bridge.call(name, arguments, [&](CallResult result) { answer = must(std::move(result)); });
  return answer;
}

// File chosen → stored: the preview of the chosen file, then the import of its one sheet.
void import_chosen_csv(DbState& state) {
  ChosenSampleServices services;
  Bridge bridge(services);
  bridge.set_state(&state);
  const std::string preview =
      call(bridge, "host.preview_chosen_file",
           std::string("{\"name\":\"") + kFileName + "\",\"sheet\":\"" + kSheetName + "\"}");
  const std::size_t at = preview.find("\"preview\":");
  if (at == std::string::npos) throw std::runtime_error("no preview: " + preview.substr(0, 200));
  const long number = std::stol(preview.substr(at + 10));
  const std::string stored = call(bridge, "host.import_preview",
                                  "{\"preview\":" + std::to_string(number) + ",\"sheets\":[0]}");
  const std::string all_stored =
      "\"contacts\":" + std::to_string(kPracticeCount * kContactsPerPractice);
  if (stored.find(all_stored) == std::string::npos) {
    throw std::runtime_error("the import stored less than the file holds: " + stored);
  }
}

void csv_import_50k(benchmark::State& state) {
  const auto file = g_folder / "import.db";
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<DbState> empty = open_fresh(file);
    state.ResumeTiming();
    import_chosen_csv(*empty);
  }
}

long count_contacts(const std::filesystem::path& file) {
  std::unique_ptr<DbState> state = must(open_database_file(file));
  return static_cast<long>(must(get_stats(*state)).total_contacts);
}

// Whether every contact `who` stored as sent has its marked-sent entry and no other entry was
// made, as the import is to leave them; both sides are held to the same stored result.
bool marks_match_sent(const std::filesystem::path& file, const char* who) {
  SQLite::Database database(file.string());
  const bool alike =
      database
          .execAndGet(
              "SELECT (SELECT count(*) FROM contacts WHERE emailed = 1) = "
              "(SELECT count(DISTINCT contact_id) FROM contact_history WHERE kind = "
              "'marked_sent' AND by_import = 1 AND contact_id IN (SELECT id FROM contacts "
              "WHERE emailed = 1)) AND (SELECT count(*) FROM contact_history) = "
              "(SELECT count(*) FROM contacts WHERE emailed = 1)")
          .getInt() == 1;
  if (!alike) std::fprintf(stderr, "%s's marked-sent entries are not one per sent contact\n", who);
  return alike;
}

// The floor's fastest of kRepetitions runs, each into a fresh database, timed by the script
// around its reading and storing only (Python's start is left out), in ms.
bool measure_python_floor(RatioReporter& reporter) {
  const auto file = g_folder / "floor.db";
  double fastest_cpu = 0;
  double fastest_wall = 0;
  for (int run = 0; run < kRepetitions; ++run) {
    open_fresh(file).reset();
    const std::string command =
        "/usr/bin/python3 '" QUORVEL_BENCH_SOURCE_DIR "/csv_import_floor.py' '" + file.string() +
        "' '" + (g_folder / kFileName).string() + "' " + kSheetName;
    std::unique_ptr<FILE, int (*)(FILE*)> output(popen(command.c_str(), "r"), pclose);
    double cpu = 0;
    double wall = 0;
    if (!output || std::fscanf(output.get(), "%lf %lf", &cpu, &wall) != 2) {
      std::fprintf(stderr, "the Python floor did not run\n");
      return false;
    }
    if (count_contacts(file) != kPracticeCount * kContactsPerPractice) {
      std::fprintf(stderr, "the Python floor stored less than the file holds\n");
      return false;
    }
    if (!marks_match_sent(file, "the Python floor")) return false;
    if (run == 0 || cpu < fastest_cpu) {
      fastest_cpu = cpu;
      fastest_wall = wall;
    }
  }
  std::printf(
      "Python floor (csv + sqlite3 executemany), fastest of %d: %.0f ms cpu, %.0f ms wall\n",
      kRepetitions, fastest_cpu, fastest_wall);
  reporter.add_fastest("python_floor_50k", fastest_cpu, fastest_wall);
  return true;
}

// A CSV value quoted as RFC 4180 asks when it must be.
void append_csv_value(std::string& out, const std::string& value) {
  if (value.find_first_of(",\"\r\n") == std::string::npos) {
    out += value;
    return;
  }
  out += '"';
  for (const char character : value) {
    out += character;
    if (character == '"') out += '"';
  }
  out += '"';
}

// The sample as one CSV sheet in the split-column layout: the exported workbook's sheets one
// after another under the first one's header.
void write_sample_csv(const std::filesystem::path& target) {
  std::unique_ptr<DbState> state = open_fresh(g_folder / "sample.db");
  must(import_contacts(*state, sample_practices()));
  must(must(export_workbook_call(*state)).write(g_folder / "s.xlsx"));
  std::ifstream workbook(g_folder / "s.xlsx", std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(workbook),
                          std::istreambuf_iterator<char>()};
  std::string csv;
  bool first_sheet = true;
  for (const WorkbookCells::Sheet& sheet : cells_of_workbook(bytes).sheets) {
    std::uint32_t row = 0;
    std::uint16_t column = 0;
    for (const WorkbookCells::Cell& cell : sheet.cells) {
      if (cell.row != row) {
        if (first_sheet || row > 0) csv += "\r\n";
        row = cell.row;
        column = 0;
      }
      if (row == 0 && !first_sheet) continue;  // one header for the whole file
      for (; column < cell.column; ++column) csv += ',';
      append_csv_value(csv, cell.text);
    }
    csv += "\r\n";
    first_sheet = false;
  }
  std::ofstream(target, std::ios::binary) << csv;
}

}  // namespace
}  // namespace quorvel::bench

int main(int argc, char** argv) {
  using namespace quorvel::bench;
  if (!initialize_interleaved(argc, argv)) return 1;
  g_folder = std::filesystem::temp_directory_path() /
             ("quorvel-bench-csv-import-" + std::to_string(::getpid()));
  std::filesystem::create_directories(g_folder);
  int status = 0;
  try {
    write_sample_csv(g_folder / kFileName);
    // The preview reads and counts side by side: every thread's time counts.
    repeat_for_fastest(
        benchmark::RegisterBenchmark("csv_import_50k", csv_import_50k)->MeasureProcessCPUTime(),
        kRepetitions);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const bool program_marked = marks_match_sent(g_folder / "import.db", "the import");
    const bool floor_ran = measure_python_floor(reporter);
    const bool met = reporter.print_ratios(
        {{"CSV import, file chosen to stored / Python floor (50,000 contacts)", "csv_import_50k",
          "python_floor_50k", 1.3}});
    status = met && floor_ran && program_marked ? 0 : 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "benchmark set-up failed: %s\n", error.what());
    status = 1;
  }
  std::error_code ignored;
  std::filesystem::remove_all(g_folder, ignored);
  benchmark::Shutdown();
  return status;
}
