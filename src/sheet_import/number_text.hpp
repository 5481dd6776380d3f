#pragma once

#include <string>

namespace quorvel::sheet_import {

// A number cell as the interface wrote it in text (JavaScript's `String(number)`): the
// shortest digits that read back as the same number, in plain decimal from 1e-6 up to below
// 1e21 and as "1.5e-7" or "1e+21" beyond; zero of either sign is "0". `value` is finite, as
// every number of a JSON text is.
[[nodiscard]] std::string number_text(double value);

}  // namespace quorvel::sheet_import
