#pragma once

#include <string>

namespace quorvel::testing {

// Names each case of a parameterised test by its `label`, so a failure says which case it is.
struct CaseLabel {
  template <typename ParamInfo>
  std::string operator()(const ParamInfo& case_info) const {
    return std::string(case_info.param.label);
  }
};

}  // namespace quorvel::testing
