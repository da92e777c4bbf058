#!/usr/bin/env python3
"""Writes the three event files for the benchmarks and the soak run, as bench_events makes them.

make-events.py FOLDER LINES HOLIDAYS_FROM APPOINTMENTS_FROM DAYS_PER_LINE

Every tenth line is a birthday (spread over 1940 to 2009), the rest alternate between holidays and
appointments, one every DAYS_PER_LINE days from their first dates (YYYY-MM-DD). Windows-1252, CRLF.
"""
import datetime
import sys

out, lines = sys.argv[1], int(sys.argv[2])
holidays_from = datetime.date.fromisoformat(sys.argv[3])
appointments_from = datetime.date.fromisoformat(sys.argv[4])
step = float(sys.argv[5])


def d(x):
    return f"{x.day}.{x.month}.{x.year}"


files = {"Feiertage": [], "Geburtstage": [], "Termine": []}
for i in range(lines):
    offset = datetime.timedelta(days=int(i * step))
    if i % 10 == 9:
        born = datetime.date(1940, 1, 1) + datetime.timedelta(days=(i * 37) % 25567)
        files["Geburtstage"].append(f"{d(born)}_{i}=Jürgen Mustermann {i}")
    elif i % 2 == 0:
        files["Feiertage"].append(f"{d(holidays_from + offset)}_{i}=Feiertag Nummer {i}")
    else:
        files["Termine"].append(f"{d(appointments_from + offset)}_{i}=Termin beim Zahnarzt {i}")
for name, rows in files.items():
    with open(f"{out}/{name}.ini", "wb") as f:
        f.write(("\r\n".join([f"[{name}]"] + rows) + "\r\n").encode("cp1252"))
