/*
 * Turns the shared strings XML into one arena entry per si element, so an entry's index is the
 * number cells use to refer to it. The handler gathers the raw text of a t element, unescapes it
 * into the arena's open entry and closes that entry only when the item ends, which joins the runs.
 * A PartError is kept as the table's failure, while a WorkbookError reaches the caller.
 */
#include "xlsx/shared_strings.hpp"

#include "xlsx/errors.hpp"
#include "xlsx/limits.hpp"
#include "xlsx/text.hpp"
#include "xlsx/xml.hpp"

namespace quorvel::xlsx {

namespace {

class SharedStringsHandler : public XmlHandler {
 public:
  explicit SharedStringsHandler(TextArena& texts) : texts_(texts) {}

  void start(std::string_view name, const char** /*attributes*/) override {
    if (name == "si") {
      in_item_ = true;
    } else if (name == "rPh") {
      ++phonetic_depth_;
    } else if (name == "t" && in_item_ && phonetic_depth_ == 0) {
      in_text_ = true;
      stored_.clear();
    }
  }

  void end(std::string_view name) override {
    if (name == "t" && in_text_) {
      in_text_ = false;
      // Escapes are decoded once the element has ended, since one may be split between two calls
      // of text.
      append_unescaped(texts_.open_entry(), stored_);
    } else if (name == "rPh" && phonetic_depth_ > 0) {
      --phonetic_depth_;
    } else if (name == "si" && in_item_) {
      in_item_ = false;
      if (texts_.size() >= kMaxCells) {
        throw WorkbookError("The workbook holds more than " + std::to_string(kMaxCells) +
                            " shared strings.");
      }
      // An item without text still closes an entry; skipping it would shift the index of the
      // strings after it.
      texts_.finish_entry();
      item_bytes_ = 0;
    }
  }

  void text(std::string_view chars) override {
    if (!in_text_) {
      return;
    }
    // Counts the whole item, because stored_ is cleared for each run.
    item_bytes_ += chars.size();
    check_text_bytes(item_bytes_);
    stored_.append(chars);
  }

 private:
  TextArena& texts_;
  std::string stored_;
  std::size_t item_bytes_ = 0;
  int phonetic_depth_ = 0;
  bool in_item_ = false;
  bool in_text_ = false;
};

}  // namespace

SharedStrings read_shared_strings(Archive& archive, const std::optional<std::string>& part) {
  SharedStrings strings;
  if (!part) {
    return strings;
  }
  try {
    SharedStringsHandler handler(strings.texts);
    parse_part(archive, *part, handler);
  } catch (const PartError& error) {
    strings.failure = error.what();
  }
  return strings;
}

}  // namespace quorvel::xlsx
