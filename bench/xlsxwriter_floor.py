"""The export's peer: the same cells written by python3-xlsxwriter in constant-memory mode.

Usage: xlsxwriter_floor.py CELLS.json TARGET.xlsx REPETITIONS
Reads the cells once (not timed), writes the workbook REPETITIONS times and prints the fastest
repetition's CPU and wall time in milliseconds: "cpu_ms wall_ms".
"""

import json
import sys
import time

import xlsxwriter


def write(sheets, target):
    workbook = xlsxwriter.Workbook(target, {"constant_memory": True})
    for sheet in sheets:
        worksheet = workbook.add_worksheet(sheet["name"])
        write_string = worksheet.write_string
        for row, column, text in sheet["cells"]:
            write_string(row, column, text)
    workbook.close()


def main():
    cells_file, target, repetitions = sys.argv[1], sys.argv[2], int(sys.argv[3])
    with open(cells_file, encoding="utf-8") as source:
        sheets = json.load(source)["sheets"]
    fastest = None
    for _ in range(repetitions):
        cpu, wall = time.process_time(), time.perf_counter()
        write(sheets, target)
        timing = ((time.process_time() - cpu) * 1000, (time.perf_counter() - wall) * 1000)
        fastest = timing if fastest is None or timing[0] < fastest[0] else fastest
    print(f"{fastest[0]:.3f} {fastest[1]:.3f}")


main()
