#include "bridge/call_values.hpp"

#include <optional>
#include <string>
#include <unordered_set>

#include "bridge/base64.hpp"
#include "bridge/call_errors.hpp"
#include "bridge/host_call_context.hpp"

namespace quorvel {

namespace {

Error wrong_type(const JsonValue& value, const char* expected) {
  return Error{std::string("invalid type: ") + json_type_name(value) + ", expected " + expected};
}

}  // namespace

Result<std::string> read_string(const JsonValue& value) {
  std::string_view text;
  if (value.get_string().get(text) != simdjson::SUCCESS) {
    return wrong_type(value, "a string");
  }
  return std::string(text);
}

Result<std::vector<std::string>> read_texts(const JsonValue& value) {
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

Result<std::vector<std::size_t>> read_positions(const JsonValue& value) {
  simdjson::dom::array list;
  if (value.get_array().get(list) != simdjson::SUCCESS) {
    return wrong_type(value, "an array");
  }
  std::vector<std::size_t> positions;
  positions.reserve(list.size());
  // A sheet named twice would be answered twice: a short request for a huge answer.
  std::unordered_set<std::uint64_t> named;
  for (const JsonValue element : list) {
    std::uint64_t position = 0;
    if (element.get_uint64().get(position) != simdjson::SUCCESS) {
      return Error{"every element must be a sheet's position (a whole number from 0)"};
    }
    if (!named.insert(position).second) {
      return Error{"the sheet at position " + std::to_string(position) + " is named twice"};
    }
    positions.push_back(static_cast<std::size_t>(position));
  }
  return positions;
}

Result<std::string> read_file_data(std::string_view name, const CallArguments& args) {
  Result<std::string> data = read_argument(name, args, "data", read_string);
  if (!data) {
    return std::move(data).error();
  }
  std::optional<std::string> bytes = decode_base64(*data);
  if (!bytes) {
    return Error{call_errors::invalid_value(name, "data", "not valid Base64 text")};
  }
  return *std::move(bytes);
}

Result<DelimitedArguments> read_delimited_arguments(std::string_view name,
                                                    const CallArguments& args) {
  if (Result<Nothing> known = only_known_keys(name, args, {"data", "sheet"}); !known) {
    return std::move(known).error();
  }
  Result<std::string> sheet = read_argument(name, args, "sheet", read_string);
  if (!sheet) {
    return std::move(sheet).error();
  }
  Result<std::string> bytes = read_file_data(name, args);
  if (!bytes) {
    return std::move(bytes).error();
  }
  return DelimitedArguments{std::move(*bytes), std::move(*sheet)};
}

}  // namespace quorvel
