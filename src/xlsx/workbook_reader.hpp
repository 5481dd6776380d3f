#pragma once

#include <string>
#include <string_view>

#include "result/result.hpp"

namespace quorvel {

// The JSON {"sheets":[{"name":…,"rows":[[cell,…],…]} | {"name":…,"error":"…"}]}, or the
// one error for the whole call (the file is not a workbook, or a limit was passed).
Result<std::string> read_workbook(std::string_view bytes);

}  // namespace quorvel
