#include "generated_files.hpp"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "bridge_records.hpp"
#include "interface_writer.hpp"

namespace quorvel::record_types {

namespace {

constexpr std::string_view kTypesHeader =
    "// The records that cross the bridge, as the back end writes them. Made from the field lists\n"
    "// in src/records (where each field is explained) by tools/record_types: do not edit it;\n"
    "// `cmake --build build --target record_types` writes it again when a list changes.\n";

// Calls `visit(record)` with a value of each record of kBridgeRecords, in order.
template <typename Visit>
void for_each_record(Visit&& visit) {
  std::apply(
      [&](const auto&... named) {
        (visit(typename std::remove_cvref_t<decltype(named)>::type{}), ...);
      },
      kBridgeRecords);
}

std::string typescript_records() {
  std::string out(kTypesHeader);
  for_each_record([&]<typename Record>(const Record&) {
    out += "\n";
    append_interface<Record>(out, kBridgeRecords);
    append_joined_fields<Record>(out, kBridgeRecords);
  });
  return out;
}

std::string empty_records_json() {
  nlohmann::ordered_json empty = nlohmann::ordered_json::object();
  for_each_record([&]<typename Record>(const Record&) {
    if constexpr (kSentByCalls<Record> && records::Stored<Record>) {
      empty[name_of<Record>(kBridgeRecords)] = empty_record<Record>();
    }
  });
  return empty.dump(2) + "\n";
}

std::string read_file(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

std::vector<GeneratedFile> generated_files() {
  return {{"records.ts", typescript_records()}, {"emptyRecords.json", empty_records_json()}};
}

void write_files(const std::filesystem::path& folder) {
  for (const GeneratedFile& file : generated_files()) {
    std::ofstream out(folder / file.name, std::ios::binary | std::ios::trunc);
    out << file.text;
    if (!out.flush()) {
      throw std::runtime_error("cannot write " + (folder / file.name).string());
    }
  }
}

std::vector<std::string> stale_files(const std::filesystem::path& folder) {
  std::vector<std::string> stale;
  for (const GeneratedFile& file : generated_files()) {
    const std::filesystem::path path = folder / file.name;
    if (!std::filesystem::is_regular_file(path) || read_file(path) != file.text) {
      stale.push_back(file.name);
    }
  }
  return stale;
}

}  // namespace quorvel::record_types
