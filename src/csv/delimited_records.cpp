#include "csv/delimited_records.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>

#include "xlsx/limits.hpp"

namespace quorvel::csv {

namespace {

// Order decides ties, so the comma wins when counts are equal.
constexpr std::array<char, 3> kSeparators{',', ';', '\t'};

bool is_line_end(char character) { return character == '\n' || character == '\r'; }

bool equals_ignoring_ascii_case(std::string_view text, std::string_view lower) {
  return std::equal(text.begin(), text.end(), lower.begin(), lower.end(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == b;
  });
}

// Reads one record at a time from the text; `line` counts physical lines for messages.
class RecordReader {
 public:
  RecordReader(std::string_view text, char separator, std::size_t first_line)
      : text_(text), separator_(separator), line_(first_line) {}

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
      // A value that ran over several lines most likely lost its closing quote where it
      // opened; the line where it happens to end says little.
      if (opened_on != line_) {
        return Error{"Line " + std::to_string(opened_on) +
                     " opens a quoted value that is not closed until line " +
                     std::to_string(line_) +
                     ", where text follows the closing quote; a closing quote (\") may be "
                     "missing on line " +
                     std::to_string(opened_on) + "."};
      }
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
      // A carriage return followed by a newline is left for the newline to count, so the pair is
      // one line.
      if (part[index] == '\n' ||
          (part[index] == '\r' && (index + 1 == part.size() || part[index + 1] != '\n'))) {
        ++line_;
      }
    }
  }

  std::string_view text_;
  char separator_;
  std::size_t at_ = 0;
  std::size_t line_;
  std::uint64_t values_ = 0;
};

}  // namespace

char detect_separator(std::string_view text) {
  // Blank lines above the first record say nothing about its separator.
  text.remove_prefix(std::min(text.find_first_not_of("\r\n"), text.size()));
  std::array<std::size_t, kSeparators.size()> counts{};
  bool quoted = false;
  // A quote opens a quoted value only at the start of a value: in `Size 12";Name` it is text.
  bool value_start = true;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char character = text[at];
    if (quoted) {
      if (character == '"' && at + 1 < text.size() && text[at + 1] == '"') {
        ++at;
      } else if (character == '"') {
        quoted = false;
      }
      continue;
    }
    if (is_line_end(character)) {
      break;
    }
    if (character == '"' && value_start) {
      quoted = true;
      continue;
    }
    value_start = false;
    for (std::size_t index = 0; index < kSeparators.size(); ++index) {
      if (character == kSeparators.at(index)) {
        ++counts.at(index);
        value_start = true;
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

std::optional<char> declared_separator(std::string_view& text) {
  constexpr std::string_view kPrefix = "sep=";
  constexpr std::size_t kLineLength = kPrefix.size() + 1;
  if (text.size() < kLineLength ||
      !equals_ignoring_ascii_case(text.substr(0, kPrefix.size()), kPrefix) ||
      (text.size() > kLineLength && !is_line_end(text[kLineLength]))) {
    return std::nullopt;
  }
  const char separator = text[kPrefix.size()];
  if (is_line_end(separator) || separator == '"') {
    return std::nullopt;
  }
  std::size_t next = kLineLength;
  if (next < text.size() && text[next] == '\r') {
    ++next;
  }
  if (next < text.size() && text[next] == '\n') {
    ++next;
  }
  text.remove_prefix(next);
  return separator;
}

Result<std::vector<Record>> read_records(std::string_view text, char separator,
                                         std::size_t first_line) {
  return RecordReader(text, separator, first_line).read_all();
}

}  // namespace quorvel::csv
