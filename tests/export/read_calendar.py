"""Reads an iCalendar file with the icalendar package and prints what it holds as JSON."""
import json
import sys

from icalendar import Calendar

with open(sys.argv[1], "rb") as file:
    calendar = Calendar.from_ical(file.read())
events = [
    {
        "uid": str(event["UID"]),
        "summary": str(event["SUMMARY"]),
        "start": event["DTSTART"].dt.isoformat(),
        "end": event["DTEND"].dt.isoformat(),
        "location": str(event.get("LOCATION", "")),
        "description": str(event.get("DESCRIPTION", "")),
        "stamp_is_utc": event["DTSTAMP"].dt.utcoffset() is not None
        and event["DTSTAMP"].dt.utcoffset().total_seconds() == 0,
    }
    for event in calendar.walk("VEVENT")
]
print(json.dumps({"version": str(calendar["VERSION"]), "prodid": str(calendar["PRODID"]),
                  "events": events}))
