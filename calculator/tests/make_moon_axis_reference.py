#!/usr/bin/python3
"""Prints the reference table of the Moon's axis and bright-limb position angles used by
globe_orientation_test.cpp (kMoonAngles), from PyEphem (Debian package python3-ephem) and the
IAU rotation model of the Moon (Archinal et al. 2011, the WGCCRE report of 2009).

Run by hand when the instants change and paste its output into the test.
The pole of date: the IAU pole (J2000) precessed to the date by PyEphem. The Moon and the Sun:
PyEphem's apparent geocentric places (g_ra, g_dec). Position angles from the north through the east.
"""

import math

import ephem

INSTANTS = [
    (2027, 4, 20, 21, 0), (2027, 2, 20, 9, 12), (2026, 10, 5, 5, 28), (2007, 5, 1, 21, 0),
    (2016, 3, 8, 4, 30), (2031, 11, 20, 18, 15), (2019, 7, 2, 0, 0), (2024, 12, 24, 12, 0),
    (1995, 6, 10, 3, 0), (2040, 1, 15, 22, 45),
]


def iau_pole(jd_tt):
    d = jd_tt - 2451545.0
    t = d / 36525
    e = {1: 125.045 - 0.0529921 * d, 2: 250.089 - 0.1059842 * d, 3: 260.008 + 13.0120009 * d,
         4: 176.625 + 13.3407154 * d, 6: 311.589 + 26.4057084 * d, 7: 134.963 + 13.0649930 * d,
         10: 15.134 - 0.1589763 * d, 13: 25.053 + 12.9590088 * d}
    s = {k: math.sin(math.radians(v)) for k, v in e.items()}
    c = {k: math.cos(math.radians(v)) for k, v in e.items()}
    ra = (269.9949 + 0.0031 * t - 3.8787 * s[1] - 0.1204 * s[2] + 0.0700 * s[3] - 0.0172 * s[4]
          + 0.0072 * s[6] - 0.0052 * s[10] + 0.0043 * s[13])
    dec = (66.5392 + 0.0130 * t + 1.5419 * c[1] + 0.0239 * c[2] - 0.0278 * c[3] + 0.0068 * c[4]
           - 0.0029 * c[6] + 0.0009 * c[7] + 0.0008 * c[10] - 0.0009 * c[13])
    return math.radians(ra), math.radians(dec)


def position_angle(ra0, dec0, ra, dec):
    return math.degrees(math.atan2(
        math.cos(dec0) * math.sin(ra0 - ra),
        math.sin(dec0) * math.cos(dec) - math.cos(dec0) * math.sin(dec) * math.cos(ra0 - ra)))


def main():
    for y, mo, d, h, mi in INSTANTS:
        date = ephem.Date((y, mo, d, h, mi, 0))
        moon, sun = ephem.Moon(date), ephem.Sun(date)
        jd_tt = ephem.julian_date(date) + ephem.delta_t(date) / 86400
        pole = ephem.Equatorial(*iau_pole(jd_tt), epoch=ephem.J2000)
        pole_of_date = ephem.Equatorial(pole, epoch=date)
        axis = position_angle(pole_of_date.ra, pole_of_date.dec, moon.g_ra, moon.g_dec)
        limb = position_angle(sun.g_ra, sun.g_dec, moon.g_ra, moon.g_dec) % 360
        print("    {%d, %d, %d, %d, %d, %.3f, %.3f}," % (y, mo, d, h, mi, axis, limb))


if __name__ == "__main__":
    main()
