#include "ods/ods_reader.hpp"

#include <utility>

#include "ods/ods_content.hpp"
#include "xlsx/archive.hpp"
#include "xlsx/cell_budget.hpp"
#include "xlsx/errors.hpp"
#include "xlsx/read_result.hpp"
#include "xlsx/xml.hpp"

namespace quorvel {

namespace {

constexpr std::string_view kUnreadable = "The OpenDocument spreadsheet cannot be read: ";

}  // namespace

bool looks_like_ods(std::string_view bytes) {
  // A zip's local header: the signature, then at 26 and 28 the lengths (little-endian) of the
  // entry's name and extra field, which follow the 30 bytes; then a stored entry's bytes.
  constexpr std::string_view kZip = "PK\x03\x04";
  constexpr std::string_view kEntry = "mimetype";
  constexpr std::string_view kType = "application/vnd.oasis.opendocument.spreadsheet";
  constexpr std::size_t kHeaderBytes = 30;
  if (!bytes.starts_with(kZip) || bytes.size() < kHeaderBytes) {
    return false;
  }
  const auto length_at = [&](std::size_t at) {
    return static_cast<std::size_t>(static_cast<unsigned char>(bytes[at])) |
           static_cast<std::size_t>(static_cast<unsigned char>(bytes[at + 1])) << 8U;
  };
  const std::size_t name_length = length_at(26);
  const std::size_t content_at = kHeaderBytes + name_length + length_at(28);
  return name_length == kEntry.size() && bytes.substr(kHeaderBytes, kEntry.size()) == kEntry &&
         bytes.size() >= content_at + kType.size() &&
         bytes.substr(content_at, kType.size()) == kType;
}

Result<Nothing> read_ods_sheets(std::string_view bytes, const std::function<void(Sheet)>& each) {
  return xlsx::read_result(
      [&] {
        xlsx::Archive archive(bytes);
        xlsx::CellBudget budget;
        ods::ContentHandler handler(each, budget);
        try {
          xlsx::parse_part(archive, "content.xml", handler);
        } catch (const xlsx::PartError& error) {
          throw xlsx::WorkbookError(std::string(kUnreadable) + error.what() + ".");
        }
      },
      "There is not enough memory to read this spreadsheet.");
}

}  // namespace quorvel
