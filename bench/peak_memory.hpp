#pragma once

#include <functional>
#include <string>

namespace quorvel::bench {

// A size from /proc/self/status in KiB ("VmHWM" for the highest resident size, "VmRSS" for the
// size now), or -1 when the field is not there.
long status_kib(const std::string& field);

// The highest resident size of this process while `work` runs, above its size just before, in
// MiB; freed memory is handed back first, so that the figure is what the work itself took.
double peak_mib(const std::function<void()>& work);

}  // namespace quorvel::bench
