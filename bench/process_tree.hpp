#pragma once

#include <sys/types.h>

#include <string_view>
#include <vector>

namespace quorvel::bench {

// The processes started below `root`, at any depth (a web view's web and network processes,
// and what starts them), not `root` itself.
std::vector<pid_t> descendants_of(pid_t root);

// A field of /proc/<pid>/status ("VmRSS", "VmHWM") in MiB; 0 for a process gone.
double status_mib(pid_t pid, std::string_view field);

// The proportional set size of the process (its own pages, and its share of those it shares
// with others) from /proc/<pid>/smaps_rollup, in MiB; 0 for a process gone.
double pss_mib(pid_t pid);

}  // namespace quorvel::bench
