#pragma once

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "db/row_query.hpp"
#include "records/field.hpp"
#include "result/result.hpp"

// A stored record's columns in SQL text, its values bound to statements and read from rows,
// all in field order.
namespace quorvel::records {

// Which columns a write sets: a save leaves the kKeptOnSave ones alone.
enum class Write : std::uint8_t { kSave, kImport };

// Whether a row holds the record's Joined fields, in their places among its own columns.
enum class Joins : std::uint8_t { kLeftOut, kRead };

// Whether a row works out the record's Derived fields or holds NULL in their places, for a
// reader that does not use them and should not pay for them.
enum class Derive : std::uint8_t { kWorkedOut, kLeftOut };

// Whether any write sets the field's column: the key and the joined fields are never written.
template <typename F>
constexpr bool writable(const F& field) {
  if constexpr (kIsJoined<F> || kIsDerived<F>) {
    return false;
  } else {
    return field.column != Column::kKey;
  }
}

template <typename F>
constexpr bool written(const F& field, Write write) {
  if constexpr (kIsJoined<F> || kIsDerived<F>) {
    return false;
  } else {
    return field.column == Column::kSaved ||
           (field.column == Column::kKeptOnSave && write == Write::kImport);
  }
}

// The names `name(field)` gives, joined with ", "; a field it names "" is left out.
template <typename Record, typename Name>
std::string column_list(Name&& name) {
  std::string list;
  for_each_field<Record>([&](const auto& field) {
    const std::string item = name(field);
    if (item.empty()) {
      return;
    }
    if (!list.empty()) {
      list += ", ";
    }
    list += item;
  });
  return list;
}

// The name of `Source`'s column that holds `member`.
template <typename Source>
std::string column_of(std::string Source::*member) {
  std::string name;
  for_each_field<Source>([&](const auto& field) {
    if constexpr (std::is_same_v<decltype(field.member), std::string Source::*>) {
      if (field.member == member) {
        name = field.key;
      }
    }
  });
  return name;
}

// "SELECT id, name, … FROM practices": every column of the record's own table, then the
// values worked out for each row (or NULL in their places).
template <Stored Record>
std::string select_sql(Derive derive = Derive::kWorkedOut) {
  const std::string table = Shape<Record>::kTable;
  const std::string columns = column_list<Record>([&](const auto& field) -> std::string {
    using F = std::remove_cvref_t<decltype(field)>;
    if constexpr (kIsJoined<F>) {
      return {};
    } else if constexpr (kIsDerived<F>) {
      return derive == Derive::kWorkedOut ? field.expression(table) : std::string("NULL");
    } else {
      return field.key;
    }
  });
  return "SELECT " + columns + " FROM " + table;
}

// The columns for a row of the record joined with the table of its Joined fields: each
// column of its own under `alias`, each joined one under `joined_alias`.
template <Stored Record>
std::string joined_columns(std::string_view alias, std::string_view joined_alias,
                           Derive derive = Derive::kWorkedOut) {
  return column_list<Record>([&](const auto& field) {
    using F = std::remove_cvref_t<decltype(field)>;
    if constexpr (kIsJoined<F>) {
      return std::string(joined_alias) + "." + column_of(field.source);
    } else if constexpr (kIsDerived<F>) {
      return derive == Derive::kWorkedOut ? field.expression(alias) : std::string("NULL");
    } else {
      return std::string(alias) + "." + field.key;
    }
  });
}

// The columns of the record's own table under `alias`, as select_sql() has them.
template <Stored Record>
std::string own_columns(std::string_view alias, Derive derive = Derive::kWorkedOut) {
  return column_list<Record>([&](const auto& field) -> std::string {
    using F = std::remove_cvref_t<decltype(field)>;
    if constexpr (kIsJoined<F>) {
      return {};
    } else if constexpr (kIsDerived<F>) {
      return derive == Derive::kWorkedOut ? field.expression(alias) : std::string("NULL");
    } else {
      return std::string(alias) + "." + field.key;
    }
  });
}

// The position of `member`'s column in a row of select_sql().
template <Stored Record, typename Value>
int column_index(Value Record::*member) {
  int index = 0;
  int found = -1;
  for_each_field<Record>([&](const auto& field) {
    if constexpr (!kIsJoined<std::remove_cvref_t<decltype(field)>>) {
      if constexpr (std::is_same_v<decltype(field.member), Value Record::*>) {
        if (field.member == member) {
          found = index;
        }
      }
      ++index;
    }
  });
  return found;
}

template <Stored Record>
std::string insert_sql(Write write) {
  std::string placeholders;
  const std::string columns = column_list<Record>([&](const auto& field) -> std::string {
    if (!written(field, write)) {
      return {};
    }
    placeholders += placeholders.empty() ? "?" : ",?";
    return field.key;
  });
  return "INSERT INTO " + std::string(Shape<Record>::kTable) + " (" + columns + ") VALUES (" +
         placeholders + ")";
}

// An update of the saved columns; its last parameter is the row's identifier.
template <Stored Record>
std::string update_sql() {
  const std::string assignments = column_list<Record>([](const auto& field) -> std::string {
    return written(field, Write::kSave) ? std::string(field.key) + "=?" : std::string();
  });
  return "UPDATE " + std::string(Shape<Record>::kTable) + " SET " + assignments +
         ", updated_at=datetime('now') WHERE id=?";
}

// Binds the columns `write` sets to the parameters from 1 on, in field order. Texts are
// not copied: `record` must outlive the statement's next step.
template <Stored Record>
void bind_written(SQLite::Statement& statement, const Record& record, Write write) {
  int parameter = 1;
  for_each_field_index<Record>([&](auto index) {
    constexpr auto& field = std::get<index>(Shape<Record>::kFields);
    if constexpr (writable(field)) {
      if (!written(field, write)) {
        return;
      }
      const auto& value = record.*field.member;
      using Value = std::remove_cvref_t<decltype(value)>;
      if constexpr (std::is_same_v<Value, std::string>) {
        statement.bindNoCopy(parameter, value);
      } else if constexpr (std::is_same_v<Value, bool>) {
        statement.bind(parameter, value ? 1 : 0);
      } else {
        static_assert(std::is_same_v<Value, std::int64_t>, "a column of a kind SQL cannot hold");
        statement.bind(parameter, value);
      }
      ++parameter;
    }
  });
}

// Fills `record` from the row's columns, in field order from the first.
template <Stored Record>
void read_row(const RowQuery& row, Record& record, Joins joins = Joins::kLeftOut) {
  int column = 0;
  for_each_field<Record>([&](const auto& field) {
    auto& target = record.*field.member;
    using Value = std::remove_cvref_t<decltype(target)>;
    using F = std::remove_cvref_t<decltype(field)>;
    if constexpr (kIsJoined<F>) {
      if (joins == Joins::kRead) {
        target = row.text(column++);
      }
    } else if constexpr (kIsDerived<F>) {
      target = row.optional_text(column++);
    } else if constexpr (std::is_same_v<Value, std::string>) {
      row.read_text(column++, target);
    } else if constexpr (std::is_same_v<Value, bool>) {
      target = row.integer(column++) != 0;
    } else {
      target = row.integer(column++);  // the identifier or another number
    }
  });
}

// Gives the record's Joined fields the values of `source`, the record it is listed under.
template <Shaped Record, typename Source>
void copy_joined(Record& record, const Source& source) {
  for_each_field<Record>([&](const auto& field) {
    if constexpr (kIsJoined<std::remove_cvref_t<decltype(field)>>) {
      record.*field.member = source.*field.source;
    }
  });
}

// Updates the record's row when it has an identifier, else inserts a new row; answers the
// row's identifier. An update that finds no row changes nothing and is no error.
template <Stored Record>
std::int64_t save(SQLite::Database& connection, const Record& record) {
  if (record.id) {
    static const std::string update = update_sql<Record>();
    SQLite::Statement statement(connection, update);
    bind_written(statement, record, Write::kSave);
    statement.bind(statement.getBindParameterCount(), *record.id);
    statement.exec();
    return *record.id;
  }
  static const std::string insert = insert_sql<Record>(Write::kSave);
  SQLite::Statement statement(connection, insert);
  bind_written(statement, record, Write::kSave);
  statement.exec();
  return connection.getLastInsertRowid();
}

template <Stored Record>
Nothing delete_row(SQLite::Database& connection, std::int64_t id) {
  static const std::string sql =
      "DELETE FROM " + std::string(Shape<Record>::kTable) + " WHERE id=?";
  SQLite::Statement statement(connection, sql);
  statement.bind(1, id);
  statement.exec();
  return Nothing{};
}

}  // namespace quorvel::records
