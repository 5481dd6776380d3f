// Reading a workbook of 10 sheets x 10,000 rows natively, against the floor of unzipping and
// XML-scanning the same parts without building rows; and the reader's peak memory against the
// workbook's unpacked size.

#include <benchmark/benchmark.h>
#include <expat.h>
#include <malloc.h>
#include <unistd.h>
#include <xlsxwriter.h>
#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "peak_memory.hpp"
#include "ratio_reporter.hpp"
#include "repetitions.hpp"
#include "xlsx/workbook_reader.hpp"

namespace quorvel::bench {
namespace {

constexpr int kSheets = 10;
constexpr int kRows = 10'000;

std::string g_workbook;

// Rows as a field rep's export has them: a practice row now and then (name, type, identifier,
// phone and ZIP as numbers, address), contact rows in between (sent mark, name, title, e-mail,
// phone, notes), a blank row here and there.
std::string write_workbook() {
  const auto path = std::filesystem::temp_directory_path() /
                    ("quorvel-bench-workbook-" + std::to_string(::getpid()) + ".xlsx");
  lxw_workbook* book = workbook_new(path.c_str());
  for (int s = 0; s < kSheets; ++s) {
    lxw_worksheet* sheet = workbook_add_worksheet(book, ("Category " + std::to_string(s)).c_str());
    const char* header[] = {"Practice Name", "Type",  "Veeva ID", "Phone",   "Street",
                            "City",          "State", "Zip",      "Emailed", "Contact Name",
                            "Title",         "Email", "Phone",    "Notes"};
    for (lxw_col_t c = 0; c < 14; ++c) worksheet_write_string(sheet, 0, c, header[c], nullptr);
    for (lxw_row_t r = 1; r < kRows; ++r) {
      const std::string n = std::to_string(s * kRows + static_cast<int>(r));
      if (r % 25 == 0) continue;
      if (r % 6 == 1) {
        worksheet_write_string(sheet, r, 0, ("Practice " + n).c_str(), nullptr);
        worksheet_write_string(sheet, r, 1, "Pediatric", nullptr);
        worksheet_write_string(sheet, r, 2, ("VV-" + n).c_str(), nullptr);
        worksheet_write_number(sheet, r, 3, 9145550000.0 + r, nullptr);
        worksheet_write_string(sheet, r, 4, (n + " Main St").c_str(), nullptr);
        worksheet_write_string(sheet, r, 5, "Greenwich", nullptr);
        worksheet_write_string(sheet, r, 6, "CT", nullptr);
        worksheet_write_number(sheet, r, 7, 6830, nullptr);
      } else {
        worksheet_write_string(sheet, r, 8, r % 3 == 0 ? "Y" : "", nullptr);
        worksheet_write_string(sheet, r, 9, ("Jane Smith" + n + " MD").c_str(), nullptr);
        worksheet_write_string(sheet, r, 10, "MD", nullptr);
        worksheet_write_string(sheet, r, 11, ("jsmith" + n + "@example.org").c_str(), nullptr);
        worksheet_write_number(sheet, r, 12, 9145551000.0 + r, nullptr);
        if (r % 4 == 0) worksheet_write_string(sheet, r, 13, "prefers mornings", nullptr);
      }
    }
  }
  if (workbook_close(book) != LXW_NO_ERROR) throw std::runtime_error("libxlsxwriter failed");
  std::ifstream file(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::filesystem::remove(path);
  return bytes;
}

void count_element(void* data, const XML_Char* /*name*/, const XML_Char** /*attributes*/) {
  ++*static_cast<std::size_t*>(data);
}

// The floor: unzip every part the reader reads and run it through expat, building nothing.
// Returns the bytes unpacked.
std::size_t unzip_and_scan(const std::string& bytes) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
  if (archive == nullptr) throw std::runtime_error("not a zip");
  std::vector<std::string> parts = {"_rels/.rels", "xl/workbook.xml", "xl/_rels/workbook.xml.rels",
                                    "xl/sharedStrings.xml"};
  for (int s = 1; s <= kSheets; ++s)
    parts.push_back("xl/worksheets/sheet" + std::to_string(s) + ".xml");
  std::size_t unpacked = 0;
  std::size_t elements = 0;
  for (const std::string& part : parts) {
    zip_file_t* file = zip_fopen(archive, part.c_str(), 0);
    if (file == nullptr) throw std::runtime_error("missing " + part);
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetUserData(parser, &elements);
    XML_SetStartElementHandler(parser, count_element);
    for (;;) {
      constexpr int kChunk = 1 << 20;
      void* buffer = XML_GetBuffer(parser, kChunk);
      const zip_int64_t count = zip_fread(file, buffer, kChunk);
      if (count < 0) throw std::runtime_error("damaged " + part);
      unpacked += static_cast<std::size_t>(count);
      if (XML_ParseBuffer(parser, static_cast<int>(count), count == 0) != XML_STATUS_OK) {
        throw std::runtime_error("malformed " + part);
      }
      if (count == 0) break;
    }
    XML_ParserFree(parser);
    zip_fclose(file);
  }
  zip_discard(archive);
  benchmark::DoNotOptimize(elements);
  return unpacked;
}

void read_workbook_native(benchmark::State& state) {
  std::size_t answer = 0;
  for (auto _ : state) {
    const Result<std::string> result = read_workbook(g_workbook);
    if (!result) {
      state.SkipWithError(result.error().message.c_str());
      return;
    }
    answer = result->size();
  }
  // Peak memory of one more read above what the process held before it: freed heap pages
  // are handed back and the kernel's peak mark is reset first.
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
  const long before = status_kib("VmRSS");
  benchmark::DoNotOptimize(read_workbook(g_workbook));
  const long peak = status_kib("VmHWM");
  const double unpacked_mib = static_cast<double>(unzip_and_scan(g_workbook)) / (1 << 20);
  const double peak_mib = static_cast<double>(peak - before) / 1024;
  state.counters["file_MiB"] = static_cast<double>(g_workbook.size()) / (1 << 20);
  state.counters["unpacked_MiB"] = unpacked_mib;
  state.counters["answer_MiB"] = static_cast<double>(answer) / (1 << 20);
  state.counters["peak_MiB"] = peak_mib;
  state.counters["peak_per_unpacked"] = peak_mib / unpacked_mib;
}

void unzip_and_scan_floor(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(unzip_and_scan(g_workbook));
}

}  // namespace
}  // namespace quorvel::bench

int main(int argc, char** argv) {
  using namespace quorvel::bench;
  if (!initialize_interleaved(argc, argv)) return 1;
  int status = 0;
  try {
    g_workbook = write_workbook();
    const auto options = [](benchmark::internal::Benchmark* b) { repeat(b, 5); };
    options(benchmark::RegisterBenchmark("read_workbook_native", read_workbook_native));
    options(benchmark::RegisterBenchmark("unzip_and_scan_floor", unzip_and_scan_floor));
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const bool met =
        reporter.print_ratios({{"read_workbook / unzip + XML scan (10 sheets x 10,000 rows)",
                                "read_workbook_native", "unzip_and_scan_floor", 2.0}});
    status = met ? 0 : 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "benchmark set-up failed: %s\n", error.what());
    status = 1;
  }
  benchmark::Shutdown();
  return status;
}
