#include "process_tree.hpp"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace quorvel::bench {

namespace {

// The parent of every process, from /proc.
std::map<pid_t, pid_t> parents() {
  std::map<pid_t, pid_t> parent_of;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) {
      continue;
    }
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    std::getline(stat, line);
    // pid (comm) state ppid ...; comm may hold spaces and parentheses.
    const std::size_t after_comm = line.rfind(')');
    if (after_comm == std::string::npos) {
      continue;
    }
    std::istringstream fields(line.substr(after_comm + 1));
    std::string state;
    pid_t parent = 0;
    fields >> state >> parent;
    parent_of[std::stoi(name)] = parent;
  }
  return parent_of;
}

// The first number after "field:" in a /proc file of such lines, in KiB as the kernel gives
// them; 0 when the file or the field is missing.
double field_kib(const std::string& file, std::string_view field) {
  std::ifstream in(file);
  std::string line;
  const std::string key = std::string(field) + ":";
  while (std::getline(in, line)) {
    if (line.starts_with(key)) {
      return std::stod(line.substr(key.size()));
    }
  }
  return 0;
}

}  // namespace

std::vector<pid_t> descendants_of(pid_t root) {
  const std::map<pid_t, pid_t> parent_of = parents();
  std::vector<pid_t> below;
  for (const auto& [pid, parent] : parent_of) {
    for (pid_t up = parent; up > 1; up = parent_of.contains(up) ? parent_of.at(up) : 0) {
      if (up == root) {
        below.push_back(pid);
        break;
      }
    }
  }
  return below;
}

double status_mib(pid_t pid, std::string_view field) {
  return field_kib("/proc/" + std::to_string(pid) + "/status", field) / 1024;
}

double pss_mib(pid_t pid) {
  return field_kib("/proc/" + std::to_string(pid) + "/smaps_rollup", "Pss") / 1024;
}

}  // namespace quorvel::bench
