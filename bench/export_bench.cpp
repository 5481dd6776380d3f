// Exporting 5,000 practices with 50,000 contacts to a workbook, held against its floor (the
// same cells written by libxlsxwriter alone, no database and no records) and its peer
// (python3-xlsxwriter in constant-memory mode); and to CSV, held against importing the same
// data into an empty database as the back end does it (reading the exported workbook, then
// the import call with its JSON arguments); and each one's peak memory.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_data.hpp"
#include "bridge/bridge.hpp"
#include "commands/commands.hpp"
#include "export/export_calls.hpp"
#include "fresh_state.hpp"
#include "lib/startup.hpp"
#include "peak_memory.hpp"
#include "ratio_reporter.hpp"
#include "repetitions.hpp"
#include "workbook_cells.hpp"
#include "xlsx/workbook_reader.hpp"

namespace quorvel::bench {
namespace {

std::filesystem::path g_folder;
std::unique_ptr<DbState> g_state;
std::string g_workbook;           // the export of the sample, as the import reads it
std::string g_import_args;        // the import call's arguments for the same practices
WorkbookCells g_cells;            // the exported workbook's cells, read back
std::vector<std::int64_t> g_ids;  // every contact, in the contacts list's order

// The import needs no host service; the bridge still wants a front door.
class NoHostServices final : public HostServices {
 public:
  void open_url(const std::string& /*url*/, Completion done) override { done(Error{"not here"}); }
  void run_in_background(std::function<CallResult()> work, Completion done) override {
    done(work());
  }
  void save_export(const std::string& /*suggested_name*/, ExportWriter /*write*/,
                   Completion done) override {
    done(Error{"not here"});
  }
};

// What host.export_workbook does, the file chosen.
std::size_t export_workbook(const std::filesystem::path& target) {
  return must(must(export_workbook_call(*g_state)).write(target)).count;
}

// What host.export_csv does for the whole flat list, in the order the page sends.
std::size_t export_csv(const std::filesystem::path& target) {
  return must(must(export_csv_call(*g_state, g_ids)).write(target)).count;
}

void export_workbook_50k(benchmark::State& state) {
  const auto target = g_folder / "export.xlsx";
  for (auto _ : state) benchmark::DoNotOptimize(export_workbook(target));
  state.counters["file_MiB"] = static_cast<double>(std::filesystem::file_size(target)) / (1 << 20);
  state.counters["peak_MiB"] = peak_mib([&] { export_workbook(target); });
}

void export_csv_50k(benchmark::State& state) {
  const auto target = g_folder / "export.csv";
  for (auto _ : state) benchmark::DoNotOptimize(export_csv(target));
  state.counters["file_MiB"] = static_cast<double>(std::filesystem::file_size(target)) / (1 << 20);
  state.counters["peak_MiB"] = peak_mib([&] { export_csv(target); });
}

void libxlsxwriter_floor_50k(benchmark::State& state) {
  const auto target = g_folder / "floor.xlsx";
  for (auto _ : state) write_cells_with_libxlsxwriter(g_cells, target);
  state.counters["peak_MiB"] = peak_mib([&] { write_cells_with_libxlsxwriter(g_cells, target); });
}

// The peer's fastest of `repetitions` writes of the same cells, timed by the script around
// the writing only (Python's start and its reading of the cells are left out), in ms.
bool measure_python_xlsxwriter(RatioReporter& reporter, int repetitions) {
  const auto cells = g_folder / "cells.json";
  write_cells_json(g_cells, cells);
  const std::string command =
      "/usr/bin/python3 '" QUORVEL_BENCH_SOURCE_DIR "/xlsxwriter_floor.py' '" + cells.string() +
      "' '" + (g_folder / "peer.xlsx").string() + "' " + std::to_string(repetitions);
  std::unique_ptr<FILE, int (*)(FILE*)> output(popen(command.c_str(), "r"), pclose);
  double cpu = 0;
  double wall = 0;
  if (!output || std::fscanf(output.get(), "%lf %lf", &cpu, &wall) != 2) {
    std::fprintf(stderr, "python3-xlsxwriter did not run (is python3-xlsxwriter installed?)\n");
    return false;
  }
  std::printf("python3-xlsxwriter, constant memory, fastest of %d: %.0f ms cpu, %.0f ms wall\n",
              repetitions, cpu, wall);
  reporter.add_fastest("python_xlsxwriter_50k", cpu, wall);
  return true;
}

// The back end's part of importing the same data into an empty database: the workbook read,
// then the import call. The interface's reading of the rows in between is not counted, which
// only makes the reference faster.
void import_into(const std::filesystem::path& file) {
  std::unique_ptr<DbState> empty = open_fresh(file);
  NoHostServices services;
  Bridge bridge(services);
  bridge.set_state(empty.get());
  benchmark::DoNotOptimize(must(read_workbook(g_workbook)));
  bridge.call("import_contacts", g_import_args,
              [](CallResult answer) { benchmark::DoNotOptimize(must(std::move(answer))); });
}

void import_same_data_50k(benchmark::State& state) {
  const auto file = g_folder / "import.db";
  for (auto _ : state) import_into(file);
  state.counters["peak_MiB"] = peak_mib([&] { import_into(file); });
}

void set_up() {
  g_folder = std::filesystem::temp_directory_path() /
             ("quorvel-bench-export-" + std::to_string(::getpid()));
  std::filesystem::create_directories(g_folder);
  g_state = open_fresh(g_folder / "quorvel.db");
  const std::vector<PracticeWithContacts> practices = sample_practices();
  must(import_contacts(*g_state, practices));
  g_import_args = "{\"practices\":[";
  for (std::size_t index = 0; index < practices.size(); ++index) {
    if (index > 0) g_import_args += ',';
    append_json(g_import_args, practices[index]);
  }
  g_import_args += "]}";
  export_workbook(g_folder / "sample.xlsx");
  std::ifstream file(g_folder / "sample.xlsx", std::ios::binary);
  g_workbook.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  g_cells = cells_of_workbook(g_workbook);
  for (const Contact& contact : must(get_contacts(*g_state))) g_ids.push_back(*contact.id);
}

}  // namespace
}  // namespace quorvel::bench

int main(int argc, char** argv) {
  using namespace quorvel::bench;
  if (!initialize_interleaved(argc, argv)) return 1;
  int status = 0;
  try {
    set_up();
    const auto options = [](benchmark::internal::Benchmark* b) { repeat_for_fastest(b, 5); };
    options(benchmark::RegisterBenchmark("export_workbook_50k", export_workbook_50k));
    options(benchmark::RegisterBenchmark("libxlsxwriter_floor_50k", libxlsxwriter_floor_50k));
    options(benchmark::RegisterBenchmark("export_csv_50k", export_csv_50k));
    options(benchmark::RegisterBenchmark("import_same_data_50k", import_same_data_50k));
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const bool peer_ran = measure_python_xlsxwriter(reporter, 3);
    // Ahead of the peer by 2.5x or more: at most 0.4 of its time.
    const bool met =
        reporter.print_ratios({{"export to .xlsx / libxlsxwriter alone, same cells",
                                "export_workbook_50k", "libxlsxwriter_floor_50k", 1.3},
                               {"export to .xlsx / python3-xlsxwriter (2.5x ahead = 0.40)",
                                "export_workbook_50k", "python_xlsxwriter_50k", 0.4},
                               {"export to .csv / import of the same data (50,000 contacts)",
                                "export_csv_50k", "import_same_data_50k", 1.0}});
    status = met && peer_ran ? 0 : 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "benchmark set-up failed: %s\n", error.what());
    status = 1;
  }
  g_state.reset();
  std::error_code ignored;
  std::filesystem::remove_all(g_folder, ignored);
  benchmark::Shutdown();
  return status;
}
