// quorvel-record-types: writes the interface's record types and empty records from the back
// end's field lists into a folder, or with --check fails while the folder's copies are stale.
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "generated_files.hpp"

namespace {

constexpr int kFailureStatus = 1;
constexpr int kUsageStatus = 2;

int check(const std::filesystem::path& folder) {
  const std::vector<std::string> stale = quorvel::record_types::stale_files(folder);
  for (const std::string& name : stale) {
    std::cerr << (folder / name).string()
              << " is not what the field lists in src/records make; write it again with "
                 "`cmake --build <build folder> --target record_types`\n";
  }
  return stale.empty() ? 0 : kFailureStatus;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const bool checking = !args.empty() && args.front() == "--check";
  if (args.size() != (checking ? 2U : 1U)) {
    std::cerr << "usage: quorvel-record-types [--check] FOLDER\n";
    return kUsageStatus;
  }
  const std::filesystem::path folder(args.back());
  try {
    if (checking) {
      return check(folder);
    }
    quorvel::record_types::write_files(folder);
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "quorvel-record-types: " << error.what() << "\n";
    return kFailureStatus;
  }
}
