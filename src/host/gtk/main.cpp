#include <cstdio>

#include "host/gtk/run.hpp"
#include "lib/memory_release.hpp"
#include "lib/version_option.hpp"

int main(int argc, char** argv) {
  quorvel::share_memory_pools();
  if (quorvel::asks_for_version(argc, argv)) {
    std::printf("%s\n", quorvel::version_line().c_str());
    return 0;
  }
  quorvel::run();
}
