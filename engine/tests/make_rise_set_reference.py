#!/usr/bin/python3
"""Writes the rise/transit/set reference tables beside this script from PyEphem (Debian package
python3-ephem):

- reference_moon_high_latitude.csv: the Moon's events on days of universal time at sites up to
  70 degrees north and south, two months;
- reference_local_day_events.csv: every body's events of a local date in zones from -10 h to +13 h
  (and +5 h 30).

Run once by hand when the reference set changes; the test reads only the committed CSV files.

Events are found from PyEphem's positions by scanning, not by its rising and setting search, which
can stop at the wrong crossing at high latitudes: the topocentric altitude of the body's upper limb
(pressure 0, no refraction) is sampled every five minutes, each change of sign against -34' and each
sampled extremum that comes near it is refined by bisection to a tenth of a second; a transit is the
hour angle passing 0 from east to west. Every event of the window is listed (times separated by ';',
none: an empty field).
"""

import math
import os

import ephem

HERE = os.path.dirname(os.path.abspath(__file__))
HORIZON = -34.0 / 60.0 * math.pi / 180.0
STEP = 5 * ephem.minute
PRECISION = 0.1 * ephem.second

BODIES = [("sun", ephem.Sun), ("moon", ephem.Moon), ("mercury", ephem.Mercury),
          ("venus", ephem.Venus), ("mars", ephem.Mars), ("jupiter", ephem.Jupiter),
          ("saturn", ephem.Saturn)]


def make_site(lat, lon):
    site = ephem.Observer()
    site.lat, site.lon = str(lat), str(lon)
    site.elevation = 0
    site.pressure = 0
    return site


def limb_altitude(site, body, t):
    site.date = t
    body.compute(site)
    return float(body.alt) + float(body.radius) - HORIZON


def hour_angle(site, body, t):
    site.date = t
    body.compute(site)
    ha = float(body.ha)
    return ha - 2 * math.pi if ha > math.pi else ha


def bisect(f, a, b):
    fa = f(a)
    while b - a > PRECISION:
        m = (a + b) / 2
        fm = f(m)
        if (fm > 0) == (fa > 0):
            a, fa = m, fm
        else:
            b = m
    return (a + b) / 2


def extremum(f, a, b, maximum):
    """Golden-section search for the extremum of f in [a, b]."""
    g = (math.sqrt(5) - 1) / 2
    sign = 1 if maximum else -1
    c, d = b - g * (b - a), a + g * (b - a)
    fc, fd = sign * f(c), sign * f(d)
    while b - a > PRECISION:
        if fc > fd:
            b, d, fd = d, c, fc
            c = b - g * (b - a)
            fc = sign * f(c)
        else:
            a, c, fc = c, d, fd
            d = a + g * (b - a)
            fd = sign * f(d)
    return (a + b) / 2


def events(site, body, start, end):
    """Rises, transits and sets in [start, end) as lists of ephem dates."""
    f = lambda t: limb_altitude(site, body, t)
    h = lambda t: hour_angle(site, body, t)
    n = int(math.ceil((end - start) / STEP))
    times = [start + i * (end - start) / n for i in range(n + 1)]
    alt = [f(t) for t in times]
    ha = [h(t) for t in times]
    rises, transits, sets = [], [], []
    # Brackets of a change of sign, with the grazing passes a sampled extremum hides.
    brackets = []
    for i in range(n):
        brackets.append((times[i], times[i + 1]))
    for i in range(1, n):
        a, b, c = alt[i - 1], alt[i], alt[i + 1]
        if (b >= a and b >= c) or (b <= a and b <= c):
            maximum = b >= a and b >= c
            if abs(b) > math.radians(2.0):
                continue
            t = extremum(f, times[i - 1], times[i + 1], maximum)
            ft = f(t)
            if (ft > 0) != (b > 0):
                brackets.remove((times[i - 1], times[i]))
                brackets.remove((times[i], times[i + 1]))
                brackets += [(times[i - 1], t), (t, times[i + 1])]
    for a, b in brackets:
        fa, fb = f(a), f(b)
        if (fa > 0) == (fb > 0):
            continue
        t = bisect(f, a, b)
        (rises if fb > fa else sets).append(t)
    for i in range(n):
        if ha[i] < 0 <= ha[i + 1] and ha[i + 1] - ha[i] < math.pi:
            transits.append(bisect(h, times[i], times[i + 1]))
    return sorted(rises), sorted(transits), sorted(sets)


def hours_field(times, origin):
    return ";".join("%.6f" % ((float(t) - float(origin)) * 24) for t in times)


# Sites of the high-latitude table: latitude, longitude (east positive). The first and the fourth are
# the sites where one correction from the 0 h declination failed.
HIGH_SITES = [(69.65, 18.96), (70.0, -150.0), (66.0, 100.0), (-64.2333, -56.6333), (-70.0, 30.0),
              (-62.0, 160.0), (60.0, -45.0), (-66.5, -120.0), (45.0, 5.0), (0.0, -78.5)]
HIGH_FIRST_DAY = (2027, 5, 1)
HIGH_DAYS = 61


def moon_high_latitude():
    rows = []
    first = ephem.Date(HIGH_FIRST_DAY)
    for lat, lon in HIGH_SITES:
        site = make_site(lat, lon)
        moon = ephem.Moon()
        for k in range(HIGH_DAYS):
            start = ephem.Date(first + k)
            rises, transits, sets = events(site, moon, start, ephem.Date(start + 1))
            y, m, d = start.triple()
            rows.append("%d,%d,%d,%.4f,%.4f,%s,%s,%s" % (
                y, m, int(d), lat, lon, hours_field(rises, start), hours_field(transits, start),
                hours_field(sets, start)))
    with open(os.path.join(HERE, "reference_moon_high_latitude.csv"), "w", newline="\n") as f:
        f.write("# year,month,day (UT),latitude,longitude (east positive),moon rises,transits,sets "
                "(hours UT, ';' between events; empty: none on the day), upper limb at -34', "
                "pressure 0, PyEphem %s\n" % ephem.__version__)
        f.write("\n".join(rows) + "\n")


# The zones of the local-day table: hours, minutes, a site near the zone's meridian (latitude,
# longitude east positive) and local dates. The first is the Sydney case.
LOCAL_ZONES = [(10, 0, -33.87, 151.21)] + [
    (h, 0, [35.0, -20.0, 48.0, 5.0, -40.0, 52.0][(h + 10) % 6],
     (h * 15.0 + [3, -5, 0, 6][h % 4] + 180) % 360 - 180)
    for h in range(-10, 14) if h != 10
] + [(5, 30, 28.61, 77.21)]
LOCAL_DATES = [(2031, 9, 5), (2027, 1, 18), (2028, 6, 21), (2030, 12, 3)]
# Events this near either end of the local day are listed too (hours before 0 h or from 24 h), so
# that a time a minute across midnight is recognised.
LOCAL_MARGIN = 0.5 * ephem.hour


def local_day_events():
    rows = []
    for zone_h, zone_m, lat, lon in LOCAL_ZONES:
        site = make_site(lat, lon)
        zone = (zone_h + zone_m / 60.0) * ephem.hour
        for y, m, d in LOCAL_DATES:
            local_start = ephem.Date((y, m, d))
            start = ephem.Date(local_start - zone)
            for name, cls in BODIES:
                rises, transits, sets = events(site, cls(), ephem.Date(start - LOCAL_MARGIN),
                                               ephem.Date(start + 1 + LOCAL_MARGIN))
                rows.append("%d,%d,%d,%d,%d,%.4f,%.4f,%s,%s,%s,%s" % (
                    y, m, d, zone_h, zone_m, lat, lon, name, hours_field(rises, start),
                    hours_field(transits, start), hours_field(sets, start)))
    with open(os.path.join(HERE, "reference_local_day_events.csv"), "w", newline="\n") as f:
        f.write("# year,month,day (local),zone hours,zone minutes,latitude,longitude (east "
                "positive),body,rises,transits,sets (hours from 0 h local, ';' between events, "
                "those within half an hour of the day included), upper limb at -34', pressure 0, "
                "PyEphem %s\n" % ephem.__version__)
        f.write("\n".join(rows) + "\n")


if __name__ == "__main__":
    moon_high_latitude()
    local_day_events()
