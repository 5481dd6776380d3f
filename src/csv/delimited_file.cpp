#include "csv/delimited_file.hpp"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <vector>

#include "csv/delimited_records.hpp"
#include "csv/text_decoding.hpp"
#include "sheets/sheet_json.hpp"
#include "xlsx/errors.hpp"

namespace quorvel {

namespace {

void check_size(std::size_t bytes) {
  if (bytes > xlsx::kMaxUnpackedBytes) {
    // Shifting by 20 turns bytes into MiB for the message.
    throw xlsx::WorkbookError("The file is larger than " +
                              std::to_string(xlsx::kMaxUnpackedBytes >> 20) +
                              " MiB; that is more than can be imported at once.");
  }
}

Sheet sheet_of(const std::vector<csv::Record>& records, std::string_view sheet_name) {
  std::size_t width = 0;
  for (const csv::Record& record : records) {
    width = std::max(width, record.size());
  }
  Sheet sheet{std::string(sheet_name)};
  sheet.set_width(width);
  // The readers' answer around the sheet: {"sheets":[ before it.
  const std::size_t around = kSheetsAnswerStart.size();
  for (const csv::Record& record : records) {
    for (std::size_t column = 0; column < record.size(); ++column) {
      if (!record[column].empty()) {
        sheet.add_text(column, record[column]);
      }
    }
    sheet.end_row();
    if (around + sheet.json_bytes() > xlsx::kMaxAnswerBytes) {
      throw xlsx::WorkbookError("The file's contents come to more than " +
                                std::to_string(xlsx::kMaxAnswerBytes >> 20) +
                                " MiB of text; that is more than can be imported at once.");
    }
  }
  sheet.finish();
  return sheet;
}

}  // namespace

Result<Sheet> read_delimited_sheet(std::string_view bytes, std::string_view sheet_name) {
  try {
    check_size(bytes.size());
    Result<std::string> text = csv::decode_text(bytes);
    if (!text) {
      return std::move(text).error();
    }
    Result<std::vector<csv::Record>> records =
        csv::read_records(*text, csv::detect_separator(*text));
    if (!records) {
      return std::move(records).error();
    }
    return sheet_of(*records, sheet_name);
  } catch (const xlsx::WorkbookError& error) {
    return Error{error.what()};
  }
}

Result<std::string> read_delimited_file(std::string_view bytes, std::string_view sheet_name) {
  Result<Sheet> sheet = read_delimited_sheet(bytes, sheet_name);
  if (!sheet) {
    return std::move(sheet).error();
  }
  return sheets_json({*std::move(sheet)});
}

}  // namespace quorvel
