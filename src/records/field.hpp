#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

// How a record's fields are described once, in its own header, for everything that handles
// them: the JSON writer and reader, the statement binding, the row reader and the column
// lists of its SQL.
namespace quorvel::records {

// What a field is in the record's table.
enum class Column : std::uint8_t {
  kKey,         // the row's identifier, assigned by the database
  kSaved,       // a column every save of the record writes
  kKeptOnSave,  // a column a save leaves as it is; written when the record is imported
};

// A field of `Record`: its JSON key, which is also its column's name.
template <typename Record, typename Value>
struct Field {
  const char* key;
  Value Record::*member;
  Column column = Column::kSaved;
};

template <typename Record, typename Value>
Field(const char*, Value Record::*) -> Field<Record, Value>;
template <typename Record, typename Value>
Field(const char*, Value Record::*, Column) -> Field<Record, Value>;

// A field shown with the record but stored with another one (a contact's practice name):
// read from the joined row, or copied from `Source` when the record is listed under it.
template <typename Record, typename Source>
struct Joined {
  const char* key;
  std::optional<std::string> Record::*member;
  std::string Source::*source;
};

template <typename Record, typename Source>
Joined(const char*, std::optional<std::string> Record::*, std::string Source::*)
    -> Joined<Record, Source>;

// A value the read query works out for each row (a contact's latest e-mail): never stored
// with the record, written after its stored fields, and ignored when a call sends it.
// `expression` gives the SQL that computes it for a row of the record's table under `alias`.
template <typename Record>
struct Derived {
  const char* key;
  std::optional<std::string> Record::*member;
  std::string (*expression)(std::string_view alias);
};

template <typename Record>
Derived(const char*, std::optional<std::string> Record::*, std::string (*)(std::string_view))
    -> Derived<Record>;

// A field of an answer (a listed backup's figures, or why it cannot be restored) that is left
// out, key and all, when it holds nothing.
template <typename Record, typename Value>
struct Omittable {
  const char* key;
  std::optional<Value> Record::*member;
};

template <typename Record, typename Value>
Omittable(const char*, std::optional<Value> Record::*) -> Omittable<Record, Value>;

// Each record specialises this with
//   kFields    a tuple of Field, Joined and (last) Derived, in JSON key order;
//   kJsonRoom  about how many bytes its JSON takes, not counting the records it holds;
// when calls send it, kName: how an error names it ("a Practice");
// when it is stored in a table of its own, kTable.
template <typename Record>
struct Shape;

template <typename T>
concept Shaped = requires {
  Shape<T>::kFields;
};

template <typename T>
concept Stored = Shaped<T> && requires {
  Shape<T>::kTable;
};

template <typename T>
inline constexpr bool kIsList = false;
template <typename T>
inline constexpr bool kIsList<std::vector<T>> = true;

template <typename T>
inline constexpr bool kIsOptional = false;
template <typename T>
inline constexpr bool kIsOptional<std::optional<T>> = true;

template <typename F>
inline constexpr bool kIsJoined = false;
template <typename Record, typename Source>
inline constexpr bool kIsJoined<Joined<Record, Source>> = true;

template <typename F>
inline constexpr bool kIsDerived = false;
template <typename Record>
inline constexpr bool kIsDerived<Derived<Record>> = true;

template <typename F>
inline constexpr bool kIsOmittable = false;
template <typename Record, typename Value>
inline constexpr bool kIsOmittable<Omittable<Record, Value>> = true;

// Whether any field of `Record` may be left out of its JSON.
template <typename Record>
constexpr bool has_omittable_field() {
  return std::apply(
      [](const auto&... field) {
        return (false || ... || kIsOmittable<std::remove_cvref_t<decltype(field)>>);
      },
      Shape<Record>::kFields);
}

template <typename Member>
struct MemberValue;
template <typename Record, typename Value>
struct MemberValue<Value Record::*> {
  using type = Value;
};

// The type of the value a Field or Joined holds.
template <typename F>
using ValueOf = typename MemberValue<decltype(std::remove_cvref_t<F>::member)>::type;

template <typename Record>
inline constexpr std::size_t kFieldCount = std::tuple_size_v<decltype(Shape<Record>::kFields)>;

// The fields a caller gives: every field but the Derived ones, which come last.
template <typename Record>
constexpr std::size_t given_field_count() {
  return std::apply(
      [](const auto&... field) {
        return (std::size_t{0} + ... +
                (kIsDerived<std::remove_cvref_t<decltype(field)>> ? 0U : 1U));
      },
      Shape<Record>::kFields);
}

// Calls `visit(field)` for each field of `Record`, in order.
template <typename Record, typename Visit>
constexpr void for_each_field(Visit&& visit) {
  std::apply([&](const auto&... field) { (visit(field), ...); }, Shape<Record>::kFields);
}

// Calls `visit(std::integral_constant<std::size_t, I>{})` for each field index, in order, so
// that the field is a constant expression inside: std::get<I>(Shape<Record>::kFields).
template <typename Record, typename Visit>
constexpr void for_each_field_index(Visit&& visit) {
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    (visit(std::integral_constant<std::size_t, I>{}), ...);
  }
  (std::make_index_sequence<kFieldCount<Record>>{});
}

}  // namespace quorvel::records
