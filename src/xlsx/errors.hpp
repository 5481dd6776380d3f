#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

#include "xlsx/limits.hpp"

namespace quorvel::xlsx {

// What a file that is no workbook at all is told, whether it is no zip or a zip of other parts.
inline constexpr const char* kNotWorkbook = "The file is not an Excel workbook (.xlsx or .xlsm).";

// The whole file cannot be read: it is no workbook, or it passed one of the limits.
class WorkbookError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One part cannot be read (missing, damaged, malformed); the sheet that needs it fails alone.
class PartError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws when one text value has grown past the limit.
inline void check_text_bytes(std::size_t bytes) {
  if (bytes > kMaxTextBytes) {
    throw WorkbookError("The workbook holds a text longer than " +
                        std::to_string(kMaxTextBytes >> 10) + " KiB.");
  }
}

// Throws when the answer being written has grown past the limit.
inline void check_answer_bytes(std::size_t bytes) {
  if (bytes > kMaxAnswerBytes) {
    throw WorkbookError("The workbook's contents come to more than " +
                        std::to_string(kMaxAnswerBytes >> 20) +
                        " MiB of text; that is more than can be imported at once.");
  }
}

}  // namespace quorvel::xlsx
