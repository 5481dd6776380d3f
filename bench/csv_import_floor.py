"""The CSV import's floor: Python's csv module and sqlite3's executemany into the same schema.

Usage: csv_import_floor.py DATABASE FILE.csv CATEGORY
Reads a file in the split-column layout the export writes (a practice's row, then its
contacts' rows) into DATABASE, an empty database of the program's schema, the practices in
CATEGORY (the sheet the file becomes), in one transaction, with the dated marked-sent entry
the program gives every contact imported as sent; prints the CPU and wall time of that in
milliseconds: "cpu_ms wall_ms".
"""

import csv
import sqlite3
import sys
import time

PRACTICE_COLUMNS = "name, type_, veeva_id, phone, street, city, state, zip, notes, category"
CONTACT_COLUMNS = "practice_id, first_name, last_name, title, email, phone, notes, emailed, salutation"


def cell(row, index):
    return row[index].strip() if index < len(row) else ""


def main():
    database, source, category = sys.argv[1], sys.argv[2], sys.argv[3]
    cpu, wall = time.process_time(), time.perf_counter()
    connection = sqlite3.connect(database)
    base = connection.execute("SELECT coalesce(max(id), 0) FROM practices").fetchone()[0]
    first_contact = connection.execute("SELECT coalesce(max(id), 0) FROM contacts").fetchone()[0]
    practices, contacts = [], []
    with open(source, newline="", encoding="utf-8-sig") as file:
        rows = csv.reader(file)
        next(rows)
        for row in rows:
            if cell(row, 0):
                practices.append([cell(row, index) for index in range(8)] + [cell(row, 14), category])
            elif cell(row, 9) and practices:
                first, _, last = cell(row, 9).partition(" ")
                contacts.append((base + len(practices), first, last, cell(row, 10),
                                 cell(row, 11), cell(row, 12), cell(row, 13),
                                 int(cell(row, 8) == "Y"), cell(row, 15)))
    with connection:
        connection.executemany(f"INSERT INTO practices ({PRACTICE_COLUMNS}) VALUES "
                               "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", practices)
        connection.executemany(f"INSERT INTO contacts ({CONTACT_COLUMNS}) VALUES "
                               "(?, ?, ?, ?, ?, ?, ?, ?, ?)", contacts)
        connection.execute("INSERT INTO contact_history (contact_id, kind, by_import) "
                           "SELECT id, 'marked_sent', 1 FROM contacts WHERE id > ? AND emailed = 1",
                           (first_contact,))
    connection.close()
    print(f"{(time.process_time() - cpu) * 1000:.3f} {(time.perf_counter() - wall) * 1000:.3f}")


main()
