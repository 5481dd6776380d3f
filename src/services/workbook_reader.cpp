/*
 * Answers every workbook with the same error, leaving its bytes unread.
 */
#include "services/workbook_reader.hpp"

namespace quorvel {

WorkbookReadResult read_workbook(std::string_view /*bytes*/) {
  return {false, "not available yet"};
}

}  // namespace quorvel
