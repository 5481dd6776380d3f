#include "csv/delimited_file.hpp"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <vector>

#include "csv/delimited_records.hpp"
#include "csv/text_decoding.hpp"
#include "json/json_string.hpp"
#include "xlsx/errors.hpp"

namespace quorvel {

namespace {

void check_size(std::size_t bytes) {
  if (bytes > xlsx::kMaxUnpackedBytes) {
    throw xlsx::WorkbookError("The file is larger than " +
                              std::to_string(xlsx::kMaxUnpackedBytes >> 20) +
                              " MiB; that is more than can be imported at once.");
  }
}

std::string sheet_json(const std::vector<csv::Record>& records, std::string_view sheet_name) {
  std::size_t width = 0;
  for (const csv::Record& record : records) {
    width = std::max(width, record.size());
  }
  std::string out = "{\"sheets\":[{\"name\":";
  append_json_string(out, sheet_name);
  out += ",\"rows\":[";
  for (std::size_t row = 0; row < records.size(); ++row) {
    out += row == 0 ? "[" : ",[";
    for (std::size_t column = 0; column < width; ++column) {
      if (column > 0) {
        out += ',';
      }
      const bool present = column < records[row].size() && !records[row][column].empty();
      if (present) {
        append_json_string(out, records[row][column]);
      } else {
        out += "null";
      }
    }
    out += ']';
    if (out.size() > xlsx::kMaxAnswerBytes) {
      throw xlsx::WorkbookError("The file's contents come to more than " +
                                std::to_string(xlsx::kMaxAnswerBytes >> 20) +
                                " MiB of text; that is more than can be imported at once.");
    }
  }
  out += "]}]}";
  return out;
}

}  // namespace

Result<std::string> read_delimited_file(std::string_view bytes, std::string_view sheet_name) {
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
    return sheet_json(*records, sheet_name);
  } catch (const xlsx::WorkbookError& error) {
    return Error{error.what()};
  }
}

}  // namespace quorvel
