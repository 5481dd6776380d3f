#include "interface_writer.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace quorvel {
namespace {

// Two small records with a field of every kind the generator writes.
struct Owner {
  std::optional<std::int64_t> id;
  std::string name;
  std::string town;
  std::int64_t visits = 0;
  bool active = false;
};

struct Stop {
  std::optional<std::int64_t> id;
  std::string kind;
};

struct Visit {
  std::optional<std::int64_t> id;
  std::int64_t owner_id = 0;
  std::optional<std::string> owner_town;
  std::optional<std::string> owner_name;
  std::string note;
  bool done = false;
  std::vector<Stop> stops;
  std::optional<std::string> last_seen;
};

std::string last_seen_sql(std::string_view /*alias*/) { return "NULL"; }

}  // namespace

template <>
struct records::Shape<Owner> {
  static constexpr const char* kName = "an Owner";
  static constexpr const char* kTable = "owners";
  static constexpr std::tuple kFields{
      Field{"id", &Owner::id, Column::kKey}, Field{"name", &Owner::name},
      Field{"town", &Owner::town},           Field{"visits", &Owner::visits},
      Field{"active", &Owner::active},
  };
};

template <>
struct records::Shape<Stop> {
  static constexpr const char* kTable = "stops";
  static constexpr std::tuple kFields{
      Field{"id", &Stop::id, Column::kKey},
      Field{"kind", &Stop::kind},
  };
};

template <>
struct records::Shape<Visit> {
  static constexpr const char* kName = "a Visit";
  static constexpr const char* kTable = "visits";
  static constexpr std::tuple kFields{
      Field{"id", &Visit::id, Column::kKey},
      Field{"owner_id", &Visit::owner_id},
      Joined{"owner_town", &Visit::owner_town, &Owner::town},
      Joined{"owner_name", &Visit::owner_name, &Owner::name},
      Field{"note", &Visit::note},
      Field{"done", &Visit::done, Column::kKeptOnSave},
      Field{"stops", &Visit::stops},
      Derived{"last_seen", &Visit::last_seen, &last_seen_sql},
  };
};

namespace {

using record_types::Named;

constexpr std::array kStopKinds{"call", "drop_in"};
constexpr std::tuple kNames{
    Named<Owner>{"Owner"},
    Named<Stop>{"Stop", {"kind", "StopKind", kStopKinds}},
    Named<Visit>{"Visit"},
};

TEST(RecordTypesWrite, EachKindOfFieldHasItsType) {
  std::string out;
  record_types::append_interface<Visit>(out, kNames);
  EXPECT_EQ(out,
            "export interface Visit {\n"
            "  id?: number | null;\n"
            "  owner_id: number;\n"
            "  owner_town?: string | null;\n"
            "  owner_name?: string | null;\n"
            "  note: string;\n"
            "  done: boolean;\n"
            "  stops: Stop[];\n"
            "  last_seen?: string | null;\n"
            "}\n");
}

// A record that calls never send is only written from stored rows: its key is always there.
TEST(RecordTypesWrite, OutputOnlyRecordHasItsKeyAndItsChoiceOfTexts) {
  std::string out;
  record_types::append_interface<Stop>(out, kNames);
  EXPECT_EQ(out,
            "export type StopKind = \"call\" | \"drop_in\";\n"
            "\n"
            "export interface Stop {\n"
            "  id: number;\n"
            "  kind: StopKind;\n"
            "}\n");
}

TEST(RecordTypesWrite, ChoiceTooLongForOneLineTakesOneValueALine) {
  const std::string long_value(90, 'x');
  const std::array<const char*, 2> kinds{"short", long_value.c_str()};
  EXPECT_EQ(record_types::union_type({"kind", "Kind", kinds}),
            "export type Kind =\n  | \"short\"\n  | \"" + long_value + "\";\n");
  const std::array<const char*, 2> short_kinds{"a", "b"};
  EXPECT_EQ(record_types::union_type({"kind", "Kind", short_kinds}),
            "export type Kind = \"a\" | \"b\";\n");
}

TEST(RecordTypesWrite, JoinedFieldsAreCopiedFromTheirSourceByKey) {
  std::string out;
  record_types::append_joined_fields<Visit>(out, kNames);
  EXPECT_EQ(out,
            "\n"
            "/** The fields of a Visit that show its Owner's, as the back end fills them in. */\n"
            "export function visitFieldsOfOwner(source: Owner) {\n"
            "  return {\n"
            "    owner_town: source.town,\n"
            "    owner_name: source.name,\n"
            "  };\n"
            "}\n");
  std::string none;
  record_types::append_joined_fields<Owner>(none, kNames);
  EXPECT_EQ(none, "");
}

TEST(RecordTypesWrite, EmptyRecordHoldsTheGivenFieldsAtTheirEmptyValues) {
  EXPECT_EQ(record_types::empty_record<Owner>().dump(),
            R"({"name":"","town":"","visits":0,"active":false})");
}

}  // namespace
}  // namespace quorvel
