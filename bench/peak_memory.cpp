#include "peak_memory.hpp"

#include <malloc.h>

#include <fstream>
#include <string>

namespace quorvel::bench {

long status_kib(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
  }
  return -1;
}

double peak_mib(const std::function<void()>& work) {
  malloc_trim(0);
  // Resets the highest resident size the kernel keeps to the size now.
  std::ofstream("/proc/self/clear_refs") << "5";
  const long before = status_kib("VmRSS");
  work();
  return static_cast<double>(status_kib("VmHWM") - before) / 1024;
}

}  // namespace quorvel::bench
