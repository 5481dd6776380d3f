#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace quorvel {

// The header row of the workbook's field log sheet. The import knows a sheet by it and passes
// over it: its rows are no practices.
inline constexpr std::array<const char*, 7> kActivitiesSheetHeader{
    "Date", "Kind", "Outcome", "Practice", "Contacts", "Note", "Next Step"};

// One line of the field log as the exports write it, in words: a visit, call or note at a
// practice, or an entry of one of its contacts' histories. `at` is local time
// ("2027-01-04 09:30"), `contacts` the names joined by "; ".
struct FieldLogLine {
  std::string at;
  std::string kind;  // "Visit", "Call", "Note", "E-mailed", "Marked sent", …
  std::string outcome;
  std::string practice;
  std::string contacts;
  std::string note;
  std::string email;      // an e-mail's subject and template
  std::string next_step;  // "2027-01-18: Bring the new leaflet"
};

// A visit the call plan has for a day, as a calendar event.
struct PlannedVisit {
  std::int64_t practice_id = 0;
  std::string practice;
  std::string address;
  std::string phone;
  std::string due;                // local date
  std::int64_t overdue_days = 0;  // 0 unless it was due before the first day
  std::string next_step;
};

}  // namespace quorvel
