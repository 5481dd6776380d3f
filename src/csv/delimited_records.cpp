#include "csv/delimited_records.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "xlsx/limits.hpp"

namespace quorvel::csv {

namespace {

constexpr std::array<char, 3> kSeparators{',', ';', '\t'};

bool is_line_end(char character) { return character == '\n' || character == '\r'; }

// Reads one record at a time from the text; `line` counts physical lines for messages.
class RecordReader {
 public:
  RecordReader(std::string_view text, char separator) : text_(text), separator_(separator) {}

  Result<std::vector<Record>> read_all() {
    std::vector<Record> records;
    while (at_ < text_.size()) {
      // Empty lines and empty values count as much as full ones: a file of nothing but line
      // breaks or separators would otherwise take many times its size before being refused.
      if (records.size() == xlsx::kMaxRows) {
        return Error{"The file has more than " + std::to_string(xlsx::kMaxRows) +
                     " lines; that is more than can be imported at once."};
      }
      Record record;
      if (Result<Nothing> read = read_record(record); !read) {
        return std::move(read).error();
      }
      records.push_back(std::move(record));
    }
    return records;
  }

 private:
  Result<Nothing> read_record(Record& record) {
    for (;;) {
      std::string value;
      if (at_ < text_.size() && text_[at_] == '"') {
        if (Result<Nothing> quoted = read_quoted(value); !quoted) {
          return quoted;
        }
      } else {
        read_plain(value);
      }
      if (value.size() > xlsx::kMaxTextBytes) {
        return Error{"Line " + std::to_string(line_) + " holds a value longer than " +
                     std::to_string(xlsx::kMaxTextBytes >> 10) + " KiB."};
      }
      record.push_back(std::move(value));
      if (++values_ > xlsx::kMaxCells) {
        return Error{"The file holds more than " + std::to_string(xlsx::kMaxCells) +
                     " values, empty ones included; that is more than can be imported at once."};
      }
      if (record.size() > xlsx::kMaxColumns) {
        return Error{"Line " + std::to_string(line_) + " has more than " +
                     std::to_string(xlsx::kMaxColumns) + " values."};
      }
      if (at_ >= text_.size()) {
        return Nothing{};
      }
      if (text_[at_] == separator_) {
        ++at_;
        continue;
      }
      skip_line_end();
      return Nothing{};
    }
  }

  void read_plain(std::string& value) {
    const std::size_t start = at_;
    while (at_ < text_.size() && text_[at_] != separator_ && !is_line_end(text_[at_])) {
      ++at_;
    }
    value.assign(text_.substr(start, at_ - start));
  }

  Result<Nothing> read_quoted(std::string& value) {
    const std::size_t opened_on = line_;
    ++at_;
    for (;;) {
      const std::size_t quote = text_.find('"', at_);
      if (quote == std::string_view::npos) {
        return Error{"The file ends inside a quoted value that starts on line " +
                     std::to_string(opened_on) + "; a closing quote (\") is missing."};
      }
      count_lines(text_.substr(at_, quote - at_));
      value.append(text_.substr(at_, quote - at_));
      at_ = quote + 1;
      if (at_ < text_.size() && text_[at_] == '"') {
        value.push_back('"');
        ++at_;
        continue;
      }
      break;
    }
    if (at_ < text_.size() && text_[at_] != separator_ && !is_line_end(text_[at_])) {
      return Error{"Line " + std::to_string(line_) +
                   " has text after the closing quote of a value; a quote inside a quoted "
                   "value must be doubled (\"\")."};
    }
    return Nothing{};
  }

  void skip_line_end() {
    if (text_[at_] == '\r' && at_ + 1 < text_.size() && text_[at_ + 1] == '\n') {
      ++at_;
    }
    ++at_;
    ++line_;
  }

  void count_lines(std::string_view part) {
    for (std::size_t index = 0; index < part.size(); ++index) {
      if (part[index] == '\n' ||
          (part[index] == '\r' && (index + 1 == part.size() || part[index + 1] != '\n'))) {
        ++line_;
      }
    }
  }

  std::string_view text_;
  char separator_;
  std::size_t at_ = 0;
  std::size_t line_ = 1;
  std::uint64_t values_ = 0;
};

}  // namespace

char detect_separator(std::string_view text) {
  std::array<std::size_t, kSeparators.size()> counts{};
  bool quoted = false;
  for (const char character : text) {
    if (character == '"') {
      quoted = !quoted;
    } else if (!quoted && is_line_end(character)) {
      break;
    } else if (!quoted) {
      for (std::size_t index = 0; index < kSeparators.size(); ++index) {
        counts.at(index) += character == kSeparators.at(index) ? 1U : 0U;
      }
    }
  }
  std::size_t best = 0;
  for (std::size_t index = 1; index < kSeparators.size(); ++index) {
    if (counts.at(index) > counts.at(best)) {
      best = index;
    }
  }
  return kSeparators.at(best);
}

Result<std::vector<Record>> read_records(std::string_view text, char separator) {
  return RecordReader(text, separator).read_all();
}

}  // namespace quorvel::csv
