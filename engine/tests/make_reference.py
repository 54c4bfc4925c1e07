#!/usr/bin/python3
"""Writes the reference values of the engine's reference test (reference_positions.csv,
reference_phases.csv, reference_civil_moon.csv and reference_moon_rise_set.csv beside this script)
from PyEphem (Debian package python3-ephem).

Run once by hand when the reference set changes; the test reads only the committed CSV files.
Instants are in dynamical time (TT) as Julian days: the engine's formulas take their instant as
dynamical time, PyEphem takes universal time, so PyEphem is given UT = TT - deltaT.
Positions are PyEphem's apparent geocentric right ascension and declination of the date
(g_ra, g_dec); distances in AU (the Moon's in km).
"""

import os

import ephem

HERE = os.path.dirname(os.path.abspath(__file__))
DJD_TO_JD = 2415020.0  # ephem.Date counts days from 1899-12-31 12:00
AU_KM = 149597870.7


def tt_to_ut_date(jd_tt):
    """ephem.Date (UT) of a TT Julian day, iterating once on deltaT."""
    d = ephem.Date(jd_tt - DJD_TO_JD)
    for _ in range(2):
        d = ephem.Date(jd_tt - DJD_TO_JD - ephem.delta_t(d) / 86400.0)
    return d


def ut_date_to_tt_jd(d):
    return float(d) + DJD_TO_JD + ephem.delta_t(d) / 86400.0


def positions():
    bodies = [
        ("sun", ephem.Sun), ("moon", ephem.Moon), ("mercury", ephem.Mercury),
        ("venus", ephem.Venus), ("mars", ephem.Mars), ("jupiter", ephem.Jupiter),
        ("saturn", ephem.Saturn),
    ]
    rows = []
    # 40 instants spread over 1950-2050 at varied times of day.
    start = 2433282.5  # 1950-01-01 00:00 TT
    for i in range(40):
        jd = start + i * 913.13 + (i * 0.137) % 1.0
        d = tt_to_ut_date(jd)
        for name, cls in bodies:
            b = cls()
            b.compute(d)
            dist = b.earth_distance * (AU_KM if name == "moon" else 1.0)
            rows.append("%s,%.6f,%.10f,%.9f,%.9f" % (
                name, jd, float(b.g_ra) * 12.0 / ephem.pi, float(b.g_dec) * 180.0 / ephem.pi, dist))
    with open(os.path.join(HERE, "reference_positions.csv"), "w", newline="\n") as f:
        f.write("# body,jd_tt,ra_hours,dec_degrees,distance (AU; Moon km), PyEphem %s\n"
                % ephem.__version__)
        f.write("\n".join(rows) + "\n")


def phases():
    finders = [ephem.next_new_moon, ephem.next_first_quarter_moon, ephem.next_full_moon,
               ephem.next_last_quarter_moon]
    rows = []
    start = 2433282.5
    for i in range(15):
        jd = start + i * 2437.7 + 3.3 * i
        d = tt_to_ut_date(jd)
        for kind, finder in enumerate(finders):
            event = finder(d)
            rows.append("%d,%.6f,%.8f" % (kind, jd, ut_date_to_tt_jd(event)))
    with open(os.path.join(HERE, "reference_phases.csv"), "w", newline="\n") as f:
        f.write("# kind (0 new, 1 first quarter, 2 full, 3 last quarter),after_jd_tt,"
                "event_jd_tt, PyEphem %s\n" % ephem.__version__)
        f.write("\n".join(rows) + "\n")


# The civil instants of reference_civil_moon.csv: local date-time, zone hours and minutes; deltaT is
# CIVIL_DELTA_T seconds for all of them, as a user types it.
CIVIL_INSTANTS = [
    (2026, 4, 20, 23, 0, 0, 2, 0), (2026, 11, 27, 18, 50, 0, 1, 0), (2027, 1, 18, 17, 22, 30, -3, 0),
    (2025, 10, 15, 21, 0, 0, 1, 0), (2024, 3, 10, 5, 30, 0, 5, 30), (2030, 7, 1, 0, 0, 0, -8, 0),
    (2019, 12, 26, 12, 15, 45, 9, 0), (2021, 5, 26, 11, 0, 0, 0, 0), (2028, 2, 29, 3, 3, 3, -10, 0),
    (2023, 8, 31, 20, 45, 0, -4, 30), (2015, 9, 28, 4, 0, 0, 2, 0), (2035, 12, 31, 23, 59, 59, 13, 0),
]
CIVIL_DELTA_T = 69


def civil_moon():
    """The Moon's apparent place at each civil instant (dynamical time = UT + CIVIL_DELTA_T) and the
    phase dates around it in the same civil time."""
    rows = []
    for fields in CIVIL_INSTANTS:
        year, month, day, hour, minute, second, zone_h, zone_m = fields
        ut = ephem.Date((year, month, day, hour, minute, second)) - (zone_h + zone_m / 60.0) * ephem.hour
        jd_tt = float(ut) + DJD_TO_JD + CIVIL_DELTA_T / 86400.0
        d = tt_to_ut_date(jd_tt)  # PyEphem's own deltaT differs by a few seconds
        moon = ephem.Moon(d)
        zone = (zone_h + zone_m / 60.0) * ephem.hour
        last_new = ephem.previous_new_moon(ut)
        events = [last_new, ephem.next_first_quarter_moon(last_new), ephem.next_full_moon(last_new),
                  ephem.next_last_quarter_moon(last_new), ephem.next_new_moon(ut)]
        rows.append(",".join(str(f) for f in fields) + ",%d,%.10f,%.9f," % (
            CIVIL_DELTA_T, float(moon.g_ra) * 12.0 / ephem.pi, float(moon.g_dec) * 180.0 / ephem.pi)
            + ",".join("%.8f" % (float(e) + zone + DJD_TO_JD) for e in events))
    with open(os.path.join(HERE, "reference_civil_moon.csv"), "w", newline="\n") as f:
        f.write("# year,month,day,hour,minute,second (local),zone hours,zone minutes,deltaT,"
                "moon ra_hours,dec_degrees (apparent),last new moon,first quarter,full moon,"
                "last quarter,next new moon (local civil time as Julian days), PyEphem %s\n"
                % ephem.__version__)
        f.write("\n".join(rows) + "\n")


# Sites of reference_moon_rise_set.csv from 55 S to 55 N: latitude, longitude (east positive).
RISE_SET_SITES = [
    (-55.0, -67.6), (-41.3, 174.8), (-33.45, -70.67), (-20.0, 57.5), (0.0, -78.5), (13.75, 100.5),
    (35.7, 139.7), (45.7578, 4.832), (51.5, -0.13), (55.0, 37.6),
]
RISE_SET_DATES = [(2027, 1, 18), (2026, 11, 27), (2025, 6, 10), (2024, 3, 2), (2028, 9, 21),
                  (2026, 4, 20)]


def moon_rise_set():
    """The Moon's rise, transit and set (upper limb at -34', no refraction) on days of universal
    time at sites from 55 S to 55 N; an event that does not happen on the day is left empty (none
    happens twice on these days)."""
    rows = []
    for year, month, day in RISE_SET_DATES:
        for lat, lon in RISE_SET_SITES:
            start = ephem.Date((year, month, day))
            end = ephem.Date(start + 1)
            site = ephem.Observer()
            site.lat, site.lon = str(lat), str(lon)
            site.elevation = 0
            site.pressure = 0
            site.horizon = "-0:34"
            site.date = start
            moon = ephem.Moon()
            events = []
            for finder in (site.next_rising, site.next_transit, site.next_setting):
                times = []
                t = start
                while True:
                    try:
                        t = finder(moon, start=t)
                    except (ephem.AlwaysUpError, ephem.NeverUpError):
                        break
                    if t >= end:
                        break
                    times.append(t)
                    t = ephem.Date(t + ephem.minute)
                assert len(times) <= 1
                events.append("%.6f" % ((float(times[0]) - float(start)) * 24) if times else "")
            rows.append("%d,%d,%d,%.4f,%.4f,%s" % (year, month, day, lat, lon, ",".join(events)))
    with open(os.path.join(HERE, "reference_moon_rise_set.csv"), "w", newline="\n") as f:
        f.write("# year,month,day (UT),latitude,longitude (east positive),moon rise,transit,set "
                "(hours UT; empty: not once on the day), upper limb at -34', pressure 0, PyEphem %s\n"
                % ephem.__version__)
        f.write("\n".join(rows) + "\n")


if __name__ == "__main__":
    positions()
    phases()
    civil_moon()
    moon_rise_set()
