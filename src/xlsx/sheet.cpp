#include "xlsx/sheet.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "xlsx/date.hpp"
#include "xlsx/errors.hpp"
#include "xlsx/text.hpp"
#include "xlsx/xml.hpp"

namespace quorvel::xlsx {

namespace {

// How the file writes a cell, which is finer than CellKind: formula and inline texts both become
// kText, and a date becomes a number or a text.
enum class StoredType {
  kNumber,
  kSharedString,
  kFormulaText,
  kInlineText,
  kBoolean,
  kError,
  kDate
};

// A missing type means a number. An unknown one gives nullopt rather than that default, so that
// start_cell can reject the cell instead of misreading it.
std::optional<StoredType> stored_type(const char* type) {
  if (type == nullptr) {
    return StoredType::kNumber;
  }
  const std::string_view name(type);
  if (name == "n") {
    return StoredType::kNumber;
  }
  if (name == "s") {
    return StoredType::kSharedString;
  }
  if (name == "str") {
    return StoredType::kFormulaText;
  }
  if (name == "inlineStr") {
    return StoredType::kInlineText;
  }
  if (name == "b") {
    return StoredType::kBoolean;
  }
  if (name == "e") {
    return StoredType::kError;
  }
  if (name == "d") {
    return StoredType::kDate;
  }
  return std::nullopt;
}

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The whole text must be the number: "12" is read, while "12a", an empty text or a value too large
// for the type gives nullopt. No blanks are skipped, so callers trim first.
template <typename Number>
std::optional<Number> parse_number(std::string_view text) {
  Number value{};
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

// Rows and columns widen separately, so the result can have corners where no cell is: row 4,
// column 2 followed by row 6, column 0 gives rows 4 to 6 and columns 0 to 2.
void extend(std::optional<CellRange>& range, CellPosition position) {
  if (!range) {
    range = CellRange{position, position};
    return;
  }
  range->first = {std::min(range->first.row, position.row),
                  std::min(range->first.column, position.column)};
  range->last = {std::max(range->last.row, position.row),
                 std::max(range->last.column, position.column)};
}

class SheetHandler : public XmlHandler {
 public:
  SheetHandler(SheetContent& content, const SharedStrings& strings, bool date1904,
               const CellBudget& budget)
      : content_(content), strings_(strings), date1904_(date1904), budget_(budget) {}

  void start(std::string_view name, const char** attributes) override {
    // Inside a cell the names are matched by start_in_cell alone, so a nested element cannot start
    // another row or cell.
    if (in_cell_) {
      start_in_cell(name);
    } else if (name == "c" && in_sheet_data_) {
      start_cell(attributes);
    } else if (name == "row" && in_sheet_data_) {
      start_row(attributes);
    } else if (name == "sheetData") {
      in_sheet_data_ = true;
    } else if (name == "dimension" && !in_sheet_data_) {
      // A reference that cannot be read is as good as none: the cells give the range.
      if (const char* ref = attribute(attributes, "ref")) {
        content_.dimension = parse_cell_range(ref);
      }
    }
  }

  void end(std::string_view name) override {
    if (in_cell_) {
      end_in_cell(name);
    } else if (name == "sheetData") {
      in_sheet_data_ = false;
    }
  }

  void text(std::string_view chars) override {
    if (!in_value_ && !in_inline_text_) {
      return;
    }
    // Checked before the append, so a text delivered in many pieces is stopped before the buffer
    // grows past the limit.
    check_text_bytes(stored_text_.size() + chars.size());
    stored_text_.append(chars);
  }

 private:
  void start_row(const char** attributes) {
    const char* number = attribute(attributes, "r");
    if (number == nullptr) {
      // A row without a number follows the one before it: after r="5", stored as 4, it becomes 5.
      // The first such row is 0.
      row_ = has_row_ ? row_ + 1 : 0;
    } else {
      const auto parsed = parse_number<std::uint32_t>(trimmed(number));
      if (!parsed || *parsed == 0 || *parsed > kMaxRows) {
        throw PartError("the sheet has a row numbered \"" + std::string(number) +
                        "\", outside the sheet");
      }
      row_ = *parsed - 1;
    }
    // Needed for the counted rows, which have not passed the range check above.
    if (row_ >= kMaxRows) {
      throw PartError("the sheet has more rows than a sheet can hold");
    }
    has_row_ = true;
    next_column_ = 0;
  }

  void start_cell(const char** attributes) {
    const char* reference = attribute(attributes, "r");
    if (reference == nullptr) {
      if (next_column_ >= kMaxColumns) {
        throw PartError("the sheet has a row with more cells than a sheet can hold");
      }
      // A cell without a reference takes the column after the previous cell's; cells may also come
      // before any row has set row_, and then row 0 is used.
      position_ = {has_row_ ? row_ : 0, next_column_};
    } else {
      const auto parsed = parse_cell_reference(reference);
      if (!parsed) {
        throw PartError("the sheet has a cell named \"" + std::string(reference) +
                        "\", which is not a cell of the sheet");
      }
      // The reference decides the row as well, even when it differs from the enclosing row's
      // number.
      position_ = *parsed;
    }
    next_column_ = position_.column + 1;
    const char* type_name = attribute(attributes, "t");
    const auto type = stored_type(type_name);
    if (!type) {
      throw PartError("the cell " + cell_name(position_) + " has the unknown type \"" +
                      std::string(type_name) + "\"");
    }
    type_ = *type;
    in_cell_ = true;
    // value_text_ is not cleared here; this flag is what keeps the previous cell's value from
    // being used again.
    has_value_ = false;
    has_inline_ = false;
    inline_text_.clear();
  }

  void start_in_cell(std::string_view name) {
    if (name == "v") {
      in_value_ = true;
      stored_text_.clear();
    } else if (name == "is") {
      in_inline_ = true;
    } else if (name == "rPh") {
      ++phonetic_depth_;
    } else if (name == "t" && in_inline_ && phonetic_depth_ == 0) {
      in_inline_text_ = true;
      stored_text_.clear();
    }
  }

  void end_in_cell(std::string_view name) {
    if (name == "v" && in_value_) {
      in_value_ = false;
      has_value_ = true;
      // Moves the value out of stored_text_, which a later t element in the same cell would clear,
      // and lets the two buffers be reused from cell to cell.
      value_text_.swap(stored_text_);
    } else if (name == "t" && in_inline_text_) {
      in_inline_text_ = false;
      // Appends, since a rich text has one t element per run; start_cell has emptied the buffer
      // for this cell.
      append_unescaped(inline_text_, stored_text_);
      check_text_bytes(inline_text_.size());
    } else if (name == "rPh" && phonetic_depth_ > 0) {
      --phonetic_depth_;
    } else if (name == "is") {
      in_inline_ = false;
      // Set even when no text was found, so an empty inline string is kept as an empty text, while
      // a cell without the element has no value.
      has_inline_ = true;
    } else if (name == "c") {
      in_cell_ = false;
      in_value_ = false;
      in_inline_ = false;
      in_inline_text_ = false;
      phonetic_depth_ = 0;
      end_cell();
    }
  }

  void end_cell() {
    // Comes before the value is looked at, because the extent also covers cells that are then
    // dropped as empty or as errors.
    extend(content_.extent, position_);
    StoredCell cell{
        position_.row, static_cast<std::uint16_t>(position_.column), CellKind::kNumber, {0.0}};
    if (!value_of(cell)) {
      return;
    }
    // The budget does not shrink while the sheet is read, so the count so far is compared with it:
    // with 100 remaining, the 101st value fails.
    if (content_.cells.size() >= budget_.remaining()) {
      CellBudget::exceeded();
    }
    if (!content_.cells.empty()) {
      const StoredCell& previous = content_.cells.back();
      // A repeat of the same position also clears the flag. The stable sort in append_rows then
      // keeps repeats in stored order, so the later one still counts.
      if (previous.row > cell.row || (previous.row == cell.row && previous.column >= cell.column)) {
        content_.in_order = false;
      }
    }
    content_.cells.push_back(cell);
  }

  // Fills in the value; false when the cell holds none. A value with nothing in it is an
  // empty cell whatever the type says, as other readers take it: programs write
  // <c t="s"><v/></c> for a cell they have cleared.
  bool value_of(StoredCell& cell) {
    switch (type_) {
      case StoredType::kError:
        return false;
      case StoredType::kInlineText:
        return has_inline_ && !inline_text_.empty() && keep_text(cell, inline_text_, false);
      case StoredType::kFormulaText:
        return has_value_ && !value_text_.empty() && keep_text(cell, value_text_, true);
      case StoredType::kDate:
        return has_value_ && !value_text_.empty() && date_value(cell);
      case StoredType::kNumber:
        return has_value_ && !trimmed(value_text_).empty() && number_value(cell);
      case StoredType::kSharedString:
        return has_value_ && !trimmed(value_text_).empty() && shared_string_value(cell);
      case StoredType::kBoolean:
        return has_value_ && !trimmed(value_text_).empty() && boolean_value(cell);
    }
    return false;
  }

  bool keep_text(StoredCell& cell, std::string_view text, bool escaped) {
    std::string& entry = content_.texts.open_entry();
    if (escaped) {
      append_unescaped(entry, text);
    } else {
      entry.append(text);
    }
    cell.kind = CellKind::kText;
    // The number of finished entries is the index this one will get, so it must be read before
    // finish_entry: after three entries the new one is 3.
    cell.text = static_cast<std::uint32_t>(content_.texts.size());
    content_.texts.finish_entry();
    return true;
  }

  bool number_value(StoredCell& cell) {
    const std::string_view text = trimmed(value_text_);
    const auto number = parse_number<double>(text);
    if (!number || !std::isfinite(*number)) {
      throw PartError("the cell " + cell_name(position_) + " holds \"" + std::string(text) +
                      "\", which is not a number");
    }
    cell.kind = CellKind::kNumber;
    cell.number = *number;
    return true;
  }

  bool shared_string_value(StoredCell& cell) {
    if (strings_.failure) {
      throw PartError("the sheet uses the shared strings, which cannot be read: " +
                      *strings_.failure);
    }
    const std::string_view text = trimmed(value_text_);
    const auto index = parse_number<std::uint32_t>(text);
    // With three strings the valid indexes are 0 to 2. A workbook without the part has an empty
    // table and no failure, so any index ends here. append_rows looks the string up without
    // checking again.
    if (!index || *index >= strings_.texts.size()) {
      throw PartError("the cell " + cell_name(position_) + " refers to shared string \"" +
                      std::string(text) + "\", but the workbook has " +
                      std::to_string(strings_.texts.size()));
    }
    cell.kind = CellKind::kSharedString;
    cell.text = *index;
    return true;
  }

  bool boolean_value(StoredCell& cell) {
    const std::string_view text = trimmed(value_text_);
    if (text != "0" && text != "1" && text != "false" && text != "true") {
      throw PartError("the cell " + cell_name(position_) + " holds \"" + std::string(text) +
                      "\", which is not true or false");
    }
    cell.kind = CellKind::kBoolean;
    cell.boolean = text == "1" || text == "true";
    return true;
  }

  bool date_value(StoredCell& cell) {
    const std::string_view text = trimmed(value_text_);
    // A time without a date and an elapsed time are day fractions, as numeric cells store them.
    std::optional<double> serial = iso_date_serial(text, date1904_);
    if (!serial) {
      serial = iso_time_fraction(text);
    }
    if (!serial) {
      serial = iso_duration_days(text);
    }
    if (serial) {
      cell.kind = CellKind::kNumber;
      cell.number = *serial;
      return true;
    }
    return keep_text(cell, value_text_, true);
  }

  SheetContent& content_;
  const SharedStrings& strings_;
  const bool date1904_;
  const CellBudget& budget_;

  bool in_sheet_data_ = false;
  // Tells a sheet whose current row is 0 from one that has not started a row.
  bool has_row_ = false;
  std::uint32_t row_ = 0;
  std::uint32_t next_column_ = 0;

  bool in_cell_ = false;
  CellPosition position_;
  StoredType type_ = StoredType::kNumber;
  bool in_value_ = false;
  bool has_value_ = false;
  bool in_inline_ = false;
  bool has_inline_ = false;
  bool in_inline_text_ = false;
  // Above zero inside phonetic guides, whose t elements must not join the cell's text.
  int phonetic_depth_ = 0;
  std::string stored_text_;  // the <v> or <t> being read
  std::string value_text_;   // the cell's <v>
  std::string inline_text_;  // the cell's <is>, unescaped, runs joined
};

}  // namespace

// The handler writes straight into content, so when parsing throws, the partly read sheet is
// discarded with it.
SheetContent read_sheet(Archive& archive, const std::string& part, const SharedStrings& strings,
                        bool date1904, const CellBudget& budget) {
  SheetContent content;
  SheetHandler handler(content, strings, date1904, budget);
  parse_part(archive, part, handler);
  return content;
}

}  // namespace quorvel::xlsx
