#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "result/result.hpp"

namespace quorvel {

// The JSON {"sheets":[{"name":…,"rows":[[cell,…],…]} | {"name":…,"error":"…"}]}, or the
// one error for the whole call (the file is not a workbook, or a limit was passed).
Result<std::string> read_workbook(std::string_view bytes);

// The same sheets handed to `each` one at a time, each as its JSON object of that answer, in a
// text reused for the next: a large workbook's answer is never held whole. The error is the
// one for the whole call, and may come after some sheets were handed over.
Result<Nothing> read_workbook_sheets(std::string_view bytes,
                                     const std::function<void(std::string_view)>& each);

}  // namespace quorvel
