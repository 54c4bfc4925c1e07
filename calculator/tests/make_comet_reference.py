#!/usr/bin/python3
"""Writes the reference positions of the comet table test (fixtures/comet_reference.csv beside
this script) from PyEphem (Debian package python3-ephem).

Run once by hand when the sample comets change; the test reads only the committed CSV file.
Each sample comet of data/DATABASE/cometes.txt is taken as a parabola with its own elements
(q, perihelion time, and the angles referred to the J2000 ecliptic), as the table computes every
orbit, and placed every day at 0 h from 40 days before its perihelion to 40 days after.
The perihelion time is dynamical time (TT) and so is each day's 0 h here: the table computes
with time zone and deltaT at 0, so its Sun and its comet both stand at that instant. PyEphem
takes universal time, so it is given UT = TT - deltaT.
Positions are PyEphem's astrometric geocentric right ascension and declination referred to the
J2000 equator (a_ra, a_dec); the distance is in AU.
"""

import os

import ephem

HERE = os.path.dirname(os.path.abspath(__file__))
COMETS = os.path.join(HERE, "..", "..", "data", "DATABASE", "cometes.txt")
DAYS = 40


def tt_to_ut_date(d_tt):
    """ephem.Date (UT) of an ephem.Date read as TT, iterating on deltaT."""
    d = ephem.Date(d_tt)
    for _ in range(2):
        d = ephem.Date(d_tt - ephem.delta_t(d) / 86400.0)
    return d


def perihelion(text):
    return int(text[0:4]), int(text[4:6]), float(text[6:])


def main():
    rows = []
    with open(COMETS, encoding="cp1252") as f:
        lines = [line.rstrip("\r\n") for line in f if line.strip()]
    for line in lines:
        fields = line.split("|")
        name = fields[0]
        year, month, day = perihelion(fields[2].strip())
        body = ephem.ParabolicBody()
        body._epoch = ephem.Date("2000/1/1 12:00")
        body._epoch_p = ephem.Date((year, month, day))  # PyEphem runs orbits in TT
        body._q = float(fields[3])
        body._om = float(fields[5])
        body._Om = float(fields[6])
        body._inc = float(fields[7])
        first = ephem.Date((year, month, int(day))) - DAYS
        for k in range(2 * DAYS + 1):
            d = ephem.Date(first + k)
            body.compute(tt_to_ut_date(d))
            y, m, dd = d.triple()
            rows.append("%s,%d,%d,%d,%.9f,%.8f,%.8f" % (
                name, y, m, round(dd), float(body.a_ra) * 12.0 / ephem.pi,
                float(body.a_dec) * 180.0 / ephem.pi, body.earth_distance))
    with open(os.path.join(HERE, "fixtures", "comet_reference.csv"), "w", newline="\n") as f:
        f.write("# comet,year,month,day (0 h TT),ra_hours,dec_degrees,distance_au (J2000 astrometric),"
                " PyEphem %s\n" % ephem.__version__)
        f.write("\n".join(rows) + "\n")


if __name__ == "__main__":
    main()
