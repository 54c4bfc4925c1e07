#!/usr/bin/python3
"""Writes reference_offsets.csv: offsets of the satellites of Mars and Saturn from an
independent ephemeris (PyEphem, Debian package python3-ephem), for the satellite tests.

Run by hand (the tests only read the CSV):  /usr/bin/python3 make_reference.py > reference_offsets.csv

PyEphem takes these satellites from the Bureau des Longitudes ephemerides, which it carries for
1999-2040; before 1999 it has nothing for Mars's satellites and only a rough circular model for
Saturn's, so the reference starts in January 1999.

Conventions turned into the library's:
- PyEphem's x is toward the east and its y toward the SOUTH, both in units of its own planet
  radius constant (0.00002269 AU for Mars, 0.0004014253 AU for Saturn, the values it divides the
  ephemeris positions by); x * radius / distance is the offset in radians.
- The axes are those of the J2000 equator (the ephemeris files are astrometric J2000).
- PyEphem hands its date, universal time, to the satellite ephemerides unchanged, and those read
  it as Terrestrial Time: the configuration it shows for date D is the one of TT = D. The rows'
  julian day is therefore that of D, read as TT.
- A sample whose value does not follow from its neighbours (the ephemeris files have a few
  jumps at record boundaries) is left out.
"""
import math
import sys

import ephem

RAD_TO_ARCSEC = 180.0 * 3600.0 / math.pi
DUBLIN_JD = 2415020.0  # ephem.Date 0

BODIES = (
    (4, ephem.Mars, 0.00002269, ((ephem.Phobos, 0.31891), (ephem.Deimos, 1.26244))),
    (6, ephem.Saturn, 0.0004014253, ((ephem.Mimas, 0.94242), (ephem.Enceladus, 1.37022),
                                     (ephem.Tethys, 1.88780), (ephem.Dione, 2.73692),
                                     (ephem.Rhea, 4.51750), (ephem.Titan, 15.94545),
                                     (ephem.Hyperion, 21.27666), (ephem.Iapetus, 79.33018))),
)


def offset(planet_class, moon_class, radius_au, date):
    distance = planet_class(date).earth_distance
    moon = moon_class(date)
    scale = radius_au / distance * RAD_TO_ARCSEC
    return moon.x * scale, -moon.y * scale


def smooth(planet_class, moon_class, radius_au, date, period):
    """True when the sample agrees with a four-point interpolation of its neighbours."""
    step = period / 100.0
    around = [offset(planet_class, moon_class, radius_au, ephem.Date(date + k * step))
              for k in (-2, -1, 1, 2)]
    weights = (-1.0 / 6.0, 2.0 / 3.0, 2.0 / 3.0, -1.0 / 6.0)
    px = sum(w * p[0] for w, p in zip(weights, around))
    py = sum(w * p[1] for w, p in zip(weights, around))
    x, y = offset(planet_class, moon_class, radius_au, date)
    return math.hypot(x - px, y - py) < 0.02


def main():
    out = sys.stdout
    out.write('# Satellite offsets from PyEphem %s (make_reference.py): julian day (TT), body '
              '(4 Mars, 6 Saturn), satellite index, X east and Y north in arcseconds, J2000 axes\n'
              % ephem.__version__)
    out.write('jd_tt,body,satellite,x_arcsec,y_arcsec\n')
    first = ephem.Date('1999/01/02 00:00:00')
    last = ephem.Date('2020/12/30 00:00:00')
    golden = (math.sqrt(5.0) - 1.0) / 2.0
    n = 0
    date = first
    while date < last:
        for body, planet_class, radius_au, moons in BODIES:
            for index, (moon_class, period) in enumerate(moons):
                if not smooth(planet_class, moon_class, radius_au, date, period):
                    continue
                x, y = offset(planet_class, moon_class, radius_au, date)
                out.write('%.6f,%d,%d,%.4f,%.4f\n' % (float(date) + DUBLIN_JD, body, index, x, y))
        n += 1
        # 46 days apart with a fraction of a day that wanders over the whole day.
        date = ephem.Date(first + n * 46.0 + (n * golden) % 1.0)


if __name__ == '__main__':
    main()
