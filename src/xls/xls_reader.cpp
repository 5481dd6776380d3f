#include "xls/xls_reader.hpp"

#include <freexl.h>
#include <glib.h>
#include <glib/gstdio.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "sheets/sheet_json.hpp"
#include "xlsx/cell_budget.hpp"
#include "xlsx/date.hpp"
#include "xlsx/errors.hpp"
#include "xlsx/limits.hpp"
#include "xlsx/read_result.hpp"

namespace quorvel {

namespace {

constexpr std::string_view kCompoundDocument = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

// libfreexl reads only from a path: the bytes go to a file only this user can read, removed
// again when the reading is done.
class PrivateCopy {
 public:
  explicit PrivateCopy(std::string_view bytes) {
    GError* error = nullptr;
    gchar* path = nullptr;
    const int descriptor = g_file_open_tmp("quorvel-import-XXXXXX.xls", &path, &error);
    if (descriptor < 0) {
      const std::string reason = error != nullptr ? error->message : "unknown error";
      g_clear_error(&error);
      throw xlsx::WorkbookError("The workbook cannot be read: no room for a temporary copy (" +
                                reason + ").");
    }
    path_ = path;
    g_free(path);
    std::size_t written = 0;
    while (written < bytes.size()) {
      const ssize_t step = ::write(descriptor, bytes.data() + written, bytes.size() - written);
      if (step <= 0) {
        ::close(descriptor);
        g_remove(path_.c_str());
        throw xlsx::WorkbookError("The workbook cannot be read: its temporary copy failed.");
      }
      written += static_cast<std::size_t>(step);
    }
    ::close(descriptor);
  }
  ~PrivateCopy() { g_remove(path_.c_str()); }
  PrivateCopy(const PrivateCopy&) = delete;
  PrivateCopy& operator=(const PrivateCopy&) = delete;

  [[nodiscard]] const std::string& path() const { return path_; }

 private:
  std::string path_;
};

class Workbook {
 public:
  explicit Workbook(const std::string& path) {
    if (freexl_open(path.c_str(), &handle_) != FREEXL_OK) {
      if (handle_ != nullptr) {
        freexl_close(handle_);
      }
      throw xlsx::WorkbookError(
          "The file is not a readable Excel 97-2003 workbook (.xls): it is damaged or of "
          "another kind.");
    }
  }
  ~Workbook() { freexl_close(handle_); }
  Workbook(const Workbook&) = delete;
  Workbook& operator=(const Workbook&) = delete;

  [[nodiscard]] unsigned info(unsigned short what) const {
    unsigned value = 0;
    return freexl_get_info(handle_, what, &value) == FREEXL_OK ? value : 0;
  }
  [[nodiscard]] const void* handle() const { return handle_; }

 private:
  const void* handle_ = nullptr;
};

// A cell's value as the workbook reader gives it; nothing for an empty one.
struct Value {
  Sheet::Cell::Kind kind;
  double number = 0;
  std::string_view text;
};

std::optional<Value> value_of(const FreeXL_CellValue& cell, bool date1904) {
  switch (cell.type) {
    case FREEXL_CELL_INT:
      return Value{Sheet::Cell::Kind::kNumber, static_cast<double>(cell.value.int_value), {}};
    case FREEXL_CELL_DOUBLE:
      return Value{Sheet::Cell::Kind::kNumber, cell.value.double_value, {}};
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT: {
      const std::string_view text = cell.value.text_value != nullptr ? cell.value.text_value : "";
      if (text.empty()) {
        return std::nullopt;
      }
      xlsx::check_text_bytes(text.size());
      return Value{Sheet::Cell::Kind::kText, 0, text};
    }
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME: {
      // libfreexl writes these out as text: "YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS", "HH:MM:SS".
      std::string text = cell.value.text_value != nullptr ? cell.value.text_value : "";
      std::replace(text.begin(), text.end(), ' ', 'T');
      std::optional<double> serial = cell.type == FREEXL_CELL_TIME
                                         ? xlsx::iso_time_fraction(text)
                                         : xlsx::iso_date_serial(text, date1904);
      if (serial) {
        return Value{Sheet::Cell::Kind::kNumber, *serial, {}};
      }
      return std::nullopt;
    }
    default:
      return std::nullopt;
  }
}

Sheet read_worksheet(const Workbook& workbook, unsigned short index, bool date1904,
                     xlsx::CellBudget& budget, std::size_t written_before) {
  const char* name = nullptr;
  freexl_get_worksheet_name(workbook.handle(), index, &name);
  Sheet sheet(name != nullptr ? name : "");
  unsigned rows = 0;
  unsigned short columns = 0;
  if (freexl_select_active_worksheet(workbook.handle(), index) != FREEXL_OK ||
      freexl_worksheet_dimensions(workbook.handle(), &rows, &columns) != FREEXL_OK) {
    return Sheet::unreadable(sheet.name(), "the sheet cannot be read");
  }
  // First the extent of the values, since a sheet's width comes before its rows.
  std::size_t width = 0;
  std::size_t used_rows = 0;
  std::uint64_t values = 0;
  FreeXL_CellValue cell{};
  for (unsigned row = 0; row < rows; ++row) {
    for (unsigned short column = 0; column < columns; ++column) {
      if (freexl_get_cell_value(workbook.handle(), row, column, &cell) == FREEXL_OK &&
          value_of(cell, date1904)) {
        width = std::max<std::size_t>(width, column + 1U);
        used_rows = row + 1U;
        ++values;
      }
    }
  }
  if (used_rows > xlsx::kMaxRows) {
    return Sheet::unreadable(sheet.name(), "the sheet has more rows than can be imported");
  }
  try {
    budget.take(values);
  } catch (const xlsx::PartError& error) {
    return Sheet::unreadable(sheet.name(), error.what());
  }
  sheet.set_width(width);
  for (unsigned row = 0; row < used_rows; ++row) {
    for (std::size_t column = 0; column < width; ++column) {
      if (freexl_get_cell_value(workbook.handle(), row, static_cast<unsigned short>(column),
                                &cell) != FREEXL_OK) {
        continue;
      }
      const std::optional<Value> value = value_of(cell, date1904);
      if (!value) {
        continue;
      }
      switch (value->kind) {
        case Sheet::Cell::Kind::kNumber:
          sheet.add_number(column, value->number);
          break;
        case Sheet::Cell::Kind::kText:
          sheet.add_text(column, value->text);
          break;
        case Sheet::Cell::Kind::kTruth:
          sheet.add_truth(column, value->number != 0);
          break;
      }
    }
    sheet.end_row();
    xlsx::check_answer_bytes(written_before + sheet.json_bytes());
  }
  sheet.finish();
  return sheet;
}

void read_sheets(std::string_view bytes, const std::function<void(Sheet)>& each) {
  if (bytes.size() > xlsx::kMaxUnpackedBytes) {
    throw xlsx::WorkbookError("The file is larger than " +
                              std::to_string(xlsx::kMaxUnpackedBytes >> 20) +
                              " MiB; that is more than can be imported at once.");
  }
  const PrivateCopy copy(bytes);
  const Workbook workbook(copy.path());
  if (workbook.info(FREEXL_BIFF_PASSWORD) == FREEXL_BIFF_OBFUSCATED) {
    throw xlsx::WorkbookError(
        "The workbook is protected by a password. Remove the password in Excel and choose it "
        "again.");
  }
  const bool date1904 = workbook.info(FREEXL_BIFF_DATEMODE) == FREEXL_BIFF_DATEMODE_1904;
  const unsigned sheets = workbook.info(FREEXL_BIFF_SHEET_COUNT);
  if (sheets > xlsx::kMaxSheets) {
    throw xlsx::WorkbookError("The workbook has more than " + std::to_string(xlsx::kMaxSheets) +
                              " sheets.");
  }
  xlsx::CellBudget budget;
  std::size_t answer_bytes = kSheetsAnswerStart.size();
  for (unsigned index = 0; index < sheets; ++index) {
    answer_bytes += index > 0 ? 1 : 0;  // the comma before the sheet
    Sheet sheet = read_worksheet(workbook, static_cast<unsigned short>(index), date1904, budget,
                                 answer_bytes);
    answer_bytes += sheet.json_bytes();
    xlsx::check_answer_bytes(answer_bytes);
    each(std::move(sheet));
  }
}

}  // namespace

bool looks_like_xls(std::string_view bytes) {
  // A password-protected .xlsx is a compound document too, holding the encrypted workbook in
  // a stream of this name (UTF-16 in the document's directory); the workbook reader tells the
  // user what to do with it.
  constexpr std::string_view kEncryptedPackage{"E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0",
                                               32};
  return bytes.starts_with(kCompoundDocument) &&
         bytes.find(kEncryptedPackage) == std::string_view::npos;
}

Result<Nothing> read_xls_sheets(std::string_view bytes, const std::function<void(Sheet)>& each) {
  return xlsx::read_result([&] { read_sheets(bytes, each); },
                           "There is not enough memory to read this workbook.");
}

}  // namespace quorvel
