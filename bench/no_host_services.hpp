#pragma once

#include <functional>
#include <string>

#include "bridge/host_services.hpp"

namespace quorvel::bench {

// The host services for benchmarks of commands, which use none.
class NoHostServices : public HostServices {
 public:
  void open_url(const std::string& /*url*/, Completion done) override { done(Error{"unused"}); }
  void run_in_background(std::function<CallResult()> /*work*/, Completion done) override {
    done(Error{"unused"});
  }
  void save_export(const std::string& /*suggested_name*/, ExportWriter /*write*/,
                   Completion done) override {
    done(Error{"unused"});
  }
};

}  // namespace quorvel::bench
