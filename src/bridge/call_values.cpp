#include "bridge/call_values.hpp"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <unordered_set>

#include "backup/backup_files.hpp"
#include "bridge/base64.hpp"
#include "bridge/open_url_check.hpp"
#include "json/json_document.hpp"

namespace quorvel {

namespace {

Error wrong_type(const JsonValue& value, const char* expected) {
  return Error{std::string("invalid type: ") + json_type_name(value) + ", expected " + expected};
}

// A list of whole numbers, each at most once; `twice` words the refusal of a repeated one.
// The refusal is of the first element in order that is no number or repeats an earlier one.
template <typename Number, typename Twice>
Result<std::vector<Number>> read_distinct_numbers(const JsonValue& value, const char* not_number,
                                                  Twice twice) {
  simdjson::dom::array list;
  if (value.get_array().get(list) != simdjson::SUCCESS) {
    return wrong_type(value, "an array");
  }
  // The first numbers are checked as they are read, so that a list that repeats one early is
  // refused before the rest is read. A longer list's repeats are found in a sorted copy: a
  // hash set of a million identifiers took five times the list's own size.
  constexpr std::size_t kCheckedAsRead = 4096;
  std::vector<Number> numbers;
  numbers.reserve(list.size());
  std::unordered_set<Number> named;
  bool all_numbers = true;
  for (const JsonValue element : list) {
    Number number = 0;
    if (element.get<Number>().get(number) != simdjson::SUCCESS) {
      all_numbers = false;
      break;
    }
    if (numbers.size() < kCheckedAsRead && !named.insert(number).second) {
      return Error{twice(number)};
    }
    numbers.push_back(number);
  }
  std::unordered_set<Number>().swap(named);
  std::vector<Number> sorted;
  if (numbers.size() > kCheckedAsRead) {
    sorted = numbers;
    std::sort(sorted.begin(), sorted.end());
  }
  // Only when there is a repeat is the list read again for the first, with a set of the
  // repeated numbers alone.
  std::unordered_set<Number> repeated;
  for (std::size_t at = 1; at < sorted.size(); ++at) {
    if (sorted[at] == sorted[at - 1]) {
      repeated.insert(sorted[at]);
    }
  }
  std::vector<Number>().swap(sorted);
  std::optional<std::size_t> first_repeat;
  for (std::size_t at = 0; at < numbers.size() && !repeated.empty() && !first_repeat; ++at) {
    if (repeated.contains(numbers[at]) && !named.insert(numbers[at]).second) {
      first_repeat = at;
    }
  }
  if (first_repeat) {
    return Error{twice(numbers[*first_repeat])};
  }
  if (!all_numbers) {
    return Error{not_number};
  }
  return numbers;
}

}  // namespace

Result<std::string> read_string(const JsonValue& value) {
  std::string_view text;
  if (value.get_string().get(text) != simdjson::SUCCESS) {
    return wrong_type(value, "a string");
  }
  // The view points into the parser's memory, so the text is copied to outlive it.
  return std::string(text);
}

Result<std::vector<std::string>> read_strings(const JsonValue& value) {
  simdjson::dom::array list;
  if (value.get_array().get(list) != simdjson::SUCCESS) {
    return wrong_type(value, "an array");
  }
  std::vector<std::string> texts;
  texts.reserve(list.size());
  for (const JsonValue element : list) {
    std::string_view text;
    if (element.get_string().get(text) != simdjson::SUCCESS) {
      return Error{"every element must be a string"};
    }
    texts.emplace_back(text);
  }
  return texts;
}

Result<std::string> read_file_data(const JsonValue& value) {
  std::string_view text;
  if (value.get_string().get(text) != simdjson::SUCCESS) {
    return wrong_type(value, "a string");
  }
  std::optional<std::string> bytes = decode_base64(text);
  if (!bytes) {
    return Error{"not valid Base64 text"};
  }
  return *std::move(bytes);
}

Result<std::vector<std::size_t>> read_positions(const JsonValue& value) {
  // A sheet named twice would be answered twice: a short request for a huge answer.
  Result<std::vector<std::uint64_t>> positions = read_distinct_numbers<std::uint64_t>(
      value, "every element must be a sheet's position (a whole number from 0)",
      [](std::uint64_t position) {
        return "the sheet at position " + std::to_string(position) + " is named twice";
      });
  if (!positions) {
    return std::move(positions).error();
  }
  return std::vector<std::size_t>(positions->begin(), positions->end());
}

Result<std::vector<std::int64_t>> read_ids(const JsonValue& value) {
  // Each contact once: a list repeating one identifier would export it millions of times.
  return read_distinct_numbers<std::int64_t>(
      value, "every element must be a contact's identifier (a whole number)", [](std::int64_t id) {
        return "the export names the same contact twice (identifier " + std::to_string(id) + ")";
      });
}

Result<std::string> read_backup_name(const JsonValue& value) {
  Result<std::string> name = read_string(value);
  // Only names of backups, never a path: the page cannot point the restore at another file.
  if (name && !backup::is_backup_name(*name)) {
    return Error{"not the name of a backup (quorvel-YYYYMMDD-HHMMSS-nN.db)"};
  }
  return name;
}

Result<std::string> read_allowed_url(const JsonValue& value) {
  Result<std::string> url = read_string(value);
  if (url && !url_allowed(*url)) {
    return Error{
        "the URL is not allowed: it must begin with mailto:, tel:, http:// or https://, then a "
        "letter, digit or underscore and at least one more character"};
  }
  return url;
}

}  // namespace quorvel
