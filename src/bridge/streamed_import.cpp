#include "bridge/streamed_import.hpp"

#include <cstddef>
#include <optional>
#include <utility>

#include "bridge/call_arguments.hpp"
#include "json/json_outline.hpp"
#include "records/practice_with_contacts.hpp"
#include "result/call_errors.hpp"

namespace quorvel {

namespace {

constexpr std::string_view kKey = "practices";

}  // namespace

Result<Nothing> read_streamed_practices(std::string_view call, std::string_view text,
                                        const PracticeSink& store) {
  std::optional<JsonOutline> outline = JsonOutline::parse(argument_text(text));
  const std::optional<JsonValue> root =
      outline ? std::optional<JsonValue>(outline->root()) : std::nullopt;
  if (Result<Nothing> checked = check_argument_root(call, root ? &*root : nullptr); !checked) {
    return checked;
  }
  const Error not_json{call_errors::unreadable_arguments(call, "not valid JSON")};
  const std::optional<JsonValue> given = find_key(root->get_object().value_unsafe(), kKey);
  simdjson::dom::array list;
  const bool is_list = given && given->get_array().get(list) == simdjson::SUCCESS;
  // The list's elements are numbered one after another; every other element set aside (under
  // another key, or under this one given before) need only be JSON.
  const std::size_t count = is_list ? list.size() : 0;
  const std::size_t first =
      count > 0 ? JsonOutline::element_number(*list.begin()) : outline->element_count();
  const std::size_t end = first + count;
  for (std::size_t number = 0; number < outline->element_count(); ++number) {
    if ((number < first || number >= end) && !outline->element(number)) {
      return not_json;
    }
  }
  if (!given) {
    return Error{call_errors::missing_key(call, kKey)};
  }
  if (!is_list) {
    return Error{call_errors::invalid_value(call, kKey,
                                            read_practices_with_contacts(*given).error().message)};
  }
  std::optional<Error> refusal;
  for (std::size_t position = 0; position < count; ++position) {
    const std::optional<JsonValue> element = outline->element(first + position);
    if (!element) {
      return not_json;
    }
    if (refusal) {
      continue;
    }
    Result<PracticeWithContacts> practice = read_practice_with_contacts_at(*element, position);
    if (!practice) {
      refusal = Error{call_errors::invalid_value(call, kKey, practice.error().message)};
      continue;
    }
    store(*practice);
  }
  if (refusal) {
    return *std::move(refusal);
  }
  return Nothing{};
}

void import_contacts_from_text(std::string_view name, std::string_view text, CallContext& context,
                               const Completion& done) {
  done(call_rows::answer_of(import_contacts_as_read(*context.state, [&](const PracticeSink& store) {
    return read_streamed_practices(name, text, store);
  })));
}

}  // namespace quorvel
