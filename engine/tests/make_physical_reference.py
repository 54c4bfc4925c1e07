#!/usr/bin/python3
"""Writes reference_physical.csv beside this script from PyEphem (Debian package python3-ephem):
Jupiter's central meridians in Systems I and II, Saturn's ring tilt towards the Earth and magnitude,
and the Galilean satellites' offsets from Jupiter, for 48 instants of 1960-2040; and
reference_system3.csv: Jupiter's System III central meridian by the IAU rotation
(W = 284.95 + 870.5360000 d, the IAU pole) for Jupiter's astrometric place from PyEphem, light
time included, at a few instants.

Run once by hand when the reference set changes; the test reads only the committed CSV file.
Each row gives the instant as a universal-time date and time (the engine's fields with no time
zone) and deltaT in whole seconds as PyEphem has it, so the engine's own instant (UT + deltaT) is
the dynamical time PyEphem uses. Angles in degrees; satellite offsets in Jupiter's equatorial radii
as PyEphem gives them (x toward the east, y toward the south).
"""

import math
import os

import ephem

HERE = os.path.dirname(os.path.abspath(__file__))


def degrees(angle):
    return float(angle) * 180.0 / math.pi


def main():
    rows = []
    start = ephem.Date("1960/01/01 00:00:00")
    for i in range(48):
        # About every 621 days, at varied times of day, rounded to the whole second.
        d = ephem.Date(float(start) + i * 621.37 + (i * 0.291) % 1.0)
        year, month, day, hour, minute, second = d.tuple()
        second = int(round(second))
        if second == 60:
            second = 59
        d = ephem.Date((year, month, day, hour, minute, second))
        delta_t = int(round(ephem.delta_t(d)))
        jupiter = ephem.Jupiter(d)
        saturn = ephem.Saturn(d)
        moons = [cls(d) for cls in (ephem.Io, ephem.Europa, ephem.Ganymede, ephem.Callisto)]
        fields = [year, month, day, hour, minute, second, delta_t]
        values = [degrees(jupiter.cmlI), degrees(jupiter.cmlII), degrees(saturn.earth_tilt),
                  float(saturn.mag)]
        for moon in moons:
            values += [moon.x, moon.y]
        rows.append(",".join(str(f) for f in fields) + "," +
                    ",".join("%.6f" % v for v in values))
    with open(os.path.join(HERE, "reference_physical.csv"), "w", newline="\n") as f:
        f.write("# year,month,day,hour,minute,second (UT),deltaT,jupiter cmlI,cmlII,"
                "saturn earth_tilt,saturn mag,io x,y,europa x,y,ganymede x,y,callisto x,y,"
                " PyEphem %s\n" % ephem.__version__)
        f.write("\n".join(rows) + "\n")


def system3_meridian(d, delta_t):
    """The sub-Earth System III longitude (west) by the IAU formulas at UT date d."""
    jupiter = ephem.Jupiter(d)  # astrometric J2000 place: light time included
    ra, dec = float(jupiter.a_ra), float(jupiter.a_dec)
    jd_tt = float(d) + 2415020.0 + delta_t / 86400.0
    light_days = jupiter.earth_distance * 149597870.7 / 299792.458 / 86400.0
    days = jd_tt - light_days - 2451545.0
    t = days / 36525.0
    a0 = math.radians(268.056595 - 0.006499 * t)
    d0 = math.radians(64.495303 + 0.002413 * t)
    w = 284.95 + 870.5360000 * days
    # The Earth seen from Jupiter, in the frame of Jupiter's equator with x towards its node on
    # the J2000 equator.
    u = (-math.cos(dec) * math.cos(ra), -math.cos(dec) * math.sin(ra), -math.sin(dec))
    node = (-math.sin(a0), math.cos(a0), 0.0)
    pole = (math.cos(d0) * math.cos(a0), math.cos(d0) * math.sin(a0), math.sin(d0))
    y_axis = (pole[1] * node[2] - pole[2] * node[1], pole[2] * node[0] - pole[0] * node[2],
              pole[0] * node[1] - pole[1] * node[0])
    phi = math.degrees(math.atan2(sum(a * b for a, b in zip(u, y_axis)),
                                  sum(a * b for a, b in zip(u, node))))
    return (w - phi) % 360.0


def system3():
    rows = []
    for text in ("2026/02/01 03:00:00", "2027/04/20 21:00:00", "2027/11/05 06:30:00"):
        d = ephem.Date(text)
        year, month, day, hour, minute, second = d.tuple()
        delta_t = 69
        rows.append("%d,%d,%d,%d,%d,%d,%d,%.4f" % (year, month, day, hour, minute,
                                                   int(round(second)), delta_t,
                                                   system3_meridian(d, delta_t)))
    with open(os.path.join(HERE, "reference_system3.csv"), "w", newline="\n") as f:
        f.write("# year,month,day,hour,minute,second (UT),deltaT,jupiter CM III (IAU), PyEphem %s\n"
                % ephem.__version__)
        f.write("\n".join(rows) + "\n")


if __name__ == "__main__":
    main()
    system3()
