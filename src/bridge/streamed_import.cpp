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
  // The value read is the last given under the key; when it is a list, which of the root's
  // lists it is.
  std::optional<JsonValue> given;
  std::optional<std::size_t> given_list;
  std::size_t lists = 0;
  const simdjson::dom::object fields = root->get_object().value_unsafe();
  for (const simdjson::dom::key_value_pair field : fields) {
    const bool is_list = field.value.is_array();
    if (field.key == kKey) {
      given = field.value;
      given_list = is_list ? std::optional<std::size_t>(lists) : std::nullopt;
    }
    lists += is_list ? 1 : 0;
  }
  // Every other list (under another key, or under this one given before) need only be JSON.
  for (std::size_t list = 0; list < outline->list_count(); ++list) {
    if (list != given_list && !outline->each_element(list, [](const JsonValue& /*element*/) {})) {
      return not_json;
    }
  }
  if (!given) {
    return Error{call_errors::missing_key(call, kKey)};
  }
  if (!given_list) {
    return Error{call_errors::invalid_value(call, kKey,
                                            read_practices_with_contacts(*given).error().message)};
  }
  std::optional<Error> refusal;
  std::size_t position = 0;
  const bool all_json = outline->each_element(*given_list, [&](const JsonValue& element) {
    if (!refusal) {
      Result<PracticeWithContacts> practice = read_practice_with_contacts_at(element, position);
      if (practice) {
        store(*practice);
      } else {
        refusal = Error{call_errors::invalid_value(call, kKey, practice.error().message)};
      }
    }
    ++position;
  });
  if (!all_json) {
    return not_json;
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
