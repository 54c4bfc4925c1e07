#!/usr/bin/python3
"""Writes reference_physical.csv beside this script from PyEphem (Debian package python3-ephem):
Jupiter's central meridians in Systems I and II, Saturn's ring tilt towards the Earth and magnitude,
and the Galilean satellites' offsets from Jupiter, for 48 instants of 1960-2040.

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


if __name__ == "__main__":
    main()
