#pragma once

#include <array>
#include <string_view>
#include <tuple>

#include "db/schema.hpp"
#include "interface_writer.hpp"
#include "records/contact.hpp"
#include "records/history_entry.hpp"
#include "records/practice.hpp"
#include "records/practice_with_contacts.hpp"
#include "records/stats.hpp"
#include "records/template.hpp"

// The records that cross the bridge, with the names the interface knows them by.
namespace quorvel::record_types {

// In the order their interfaces are written.
using BridgeRecords = std::tuple<Practice, Contact, HistoryEntry, Template, PracticeWithContacts,
                                 CategoryCount, Stats>;

template <>
inline constexpr std::string_view kTypeName<Practice> = "Practice";
template <>
inline constexpr std::string_view kTypeName<Contact> = "Contact";
template <>
inline constexpr std::string_view kTypeName<HistoryEntry> = "HistoryEntry";
template <>
inline constexpr std::string_view kTypeName<Template> = "Template";
template <>
inline constexpr std::string_view kTypeName<PracticeWithContacts> = "PracticeWithContacts";
template <>
inline constexpr std::string_view kTypeName<CategoryCount> = "CategoryCount";
template <>
inline constexpr std::string_view kTypeName<Stats> = "Stats";

// The kinds the history table's CHECK allows, in its order (a test compares the two).
inline constexpr std::array kHistoryKinds{db::kEntryEmailed, db::kEntryMarkedSent,
                                          db::kEntryMarkedUnsent, db::kEntryNote};
template <>
inline constexpr TextChoice kTextChoice<HistoryEntry>{"kind", "HistoryKind", kHistoryKinds};

}  // namespace quorvel::record_types
