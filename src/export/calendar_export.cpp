#include "export/calendar_export.hpp"

#include <libical/ical.h>

#include <cstdlib>
#include <memory>
#include <utility>

#include "files/file_commit.hpp"

namespace quorvel {
namespace {

// The day "2027-01-04" as an iCalendar date (a day, no time of day).
icaltimetype calendar_day(const std::string& day) {
  std::string digits;
  for (const char character : day) {
    if (character != '-') {
      digits += character;
    }
  }
  return icaltime_from_string(digits.c_str());
}

std::string description_of(const PlannedVisit& visit) {
  std::string text;
  const auto add = [&text](const std::string& line) {
    if (!line.empty()) {
      text += (text.empty() ? "" : "\n") + line;
    }
  };
  if (visit.overdue_days > 0) {
    add("Overdue by " + std::to_string(visit.overdue_days) +
        (visit.overdue_days == 1 ? " day" : " days"));
  }
  if (!visit.next_step.empty()) {
    add("Next step: " + visit.next_step);
  }
  if (!visit.phone.empty()) {
    add("Phone: " + visit.phone);
  }
  return text;
}

icalcomponent* event_of(const PlannedVisit& visit, icaltimetype stamp) {
  icalcomponent* event = icalcomponent_new_vevent();
  const std::string uid =
      "visit-" + std::to_string(visit.practice_id) + "-" + visit.due + "@com.quorvel.quorvelcrm";
  icalcomponent_add_property(event, icalproperty_new_uid(uid.c_str()));
  icalcomponent_add_property(event, icalproperty_new_dtstamp(stamp));
  const icaltimetype day = calendar_day(visit.due);
  icalcomponent_add_property(event, icalproperty_new_dtstart(day));
  icaltimetype next_day = day;
  icaltime_adjust(&next_day, 1, 0, 0, 0);
  icalcomponent_add_property(event, icalproperty_new_dtend(next_day));
  icalcomponent_add_property(event, icalproperty_new_summary(("Visit " + visit.practice).c_str()));
  if (!visit.address.empty()) {
    icalcomponent_add_property(event, icalproperty_new_location(visit.address.c_str()));
  }
  if (const std::string description = description_of(visit); !description.empty()) {
    icalcomponent_add_property(event, icalproperty_new_description(description.c_str()));
  }
  // A free day in the calendar: the visit is planned, not a fixed appointment.
  icalcomponent_add_property(event, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
  return event;
}

}  // namespace

std::string visits_calendar(const std::vector<PlannedVisit>& visits, std::time_t stamp) {
  std::unique_ptr<icalcomponent, decltype(&icalcomponent_free)> calendar(
      icalcomponent_new_vcalendar(), icalcomponent_free);
  icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
  icalcomponent_add_property(calendar.get(),
                             icalproperty_new_prodid("-//Quorvel//Quorvel CRM//EN"));
  icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
  const icaltimetype written =
      icaltime_from_timet_with_zone(stamp, 0, icaltimezone_get_utc_timezone());
  for (const PlannedVisit& visit : visits) {
    icalcomponent_add_component(calendar.get(), event_of(visit, written));
  }
  std::unique_ptr<char, decltype(&std::free)> text(icalcomponent_as_ical_string_r(calendar.get()),
                                                   std::free);
  return text.get();
}

Result<ExportSummary> write_visits_calendar(const std::vector<PlannedVisit>& visits,
                                            const std::filesystem::path& target) {
  if (Result<Nothing> written =
          files::write_whole_file(visits_calendar(visits, std::time(nullptr)), target);
      !written) {
    return std::move(written).error();
  }
  return ExportSummary{visits.size(), 0};
}

}  // namespace quorvel
