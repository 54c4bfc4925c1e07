#!/usr/bin/python3
"""Writes the reference positions of the comet tests (fixtures/comet_reference.csv beside this
script) from PyEphem (Debian package python3-ephem).

Run once by hand when the comets change; the tests read only the committed CSV file.
Each sample comet of data/DATABASE/cometes.txt, and three orbits of our own (a short-period comet
with e about 0.66, a long-period one with e about 0.995 and a hyperbola), is taken on its own conic
(PyEphem's EllipticalBody, ParabolicBody or HyperbolicBody, the angles referred to the J2000
ecliptic) and placed every 5 days from 200 days before its perihelion to 200 days after it. Two
comets that came close to the Earth are placed every day of their approach besides (CLOSE), under
their own names with " (approach)" added.
Times are dynamical time (TT) as Julian days, as the perihelion time of the elements: PyEphem takes
universal time, so it is given UT = TT - deltaT (its own deltaT).
Each row gives PyEphem's Sun for the equinox of the date (astrometric longitude on the mean ecliptic
of the date and distance), so that the orbit can be checked apart from the engine's Sun, and the
comet's astrometric geocentric right ascension and declination referred to the J2000 equator
(a_ra, a_dec), its distance from the Earth and from the Sun in AU.
"""

import math
import os

import ephem

HERE = os.path.dirname(os.path.abspath(__file__))
COMETS = os.path.join(HERE, "..", "..", "data", "DATABASE", "cometes.txt")
DJD_TO_JD = 2415020.0  # ephem.Date counts days from 1899-12-31 12:00
STEP_DAYS = 5
SPAN_DAYS = 200

# Orbits of our own, near published ones: name, perihelion (YYYYMMDD.dddd), q, e, peri, node, incl.
OWN = [
    ("46P/Wirtanen", "20181212.9360", 1.05535, 0.65866, 356.3411, 82.1599, 11.7478),
    ("C/2025 A6 (Lemmon)", "20251108.5300", 0.52950, 0.99570, 132.9700, 108.1000, 143.6600),
    ("2I/Borisov", "20191208.5500", 2.00656, 3.35650, 209.1240, 308.1490, 44.0530),
]

# Close approaches: name, perihelion, q, e, peri, node, incl, first and last day from perihelion.
CLOSE = [
    ("C/2022 E3 (ZTF)", "20230112.7800", 1.11230, 1.00030, 145.8200, 302.5500, 109.1700, 8, 38),
    ("45P/Honda-Mrkos-Pajdusakova", "20161231.2790", 0.53010, 0.82403, 326.2737, 88.9757, 4.2500,
     25, 60),
]


def tt_to_ut_date(jd_tt):
    """ephem.Date (UT) of a TT Julian day, iterating on deltaT."""
    d = ephem.Date(jd_tt - DJD_TO_JD)
    for _ in range(2):
        d = ephem.Date(jd_tt - DJD_TO_JD - ephem.delta_t(d) / 86400.0)
    return d


def perihelion_jd(text):
    year, month, day = int(text[0:4]), int(text[4:6]), float(text[6:])
    return float(ephem.Date((year, month, 1))) + DJD_TO_JD + day - 1


def body_for(q, e, peri, node, incl, t_jd):
    if e < 1:
        body = ephem.EllipticalBody()
        body._a = q / (1 - e)
        body._M = 0.0
        body._epoch_M = ephem.Date(t_jd - DJD_TO_JD)  # PyEphem runs orbits in TT
    elif e == 1:
        body = ephem.ParabolicBody()
        body._q = q
        body._epoch_p = ephem.Date(t_jd - DJD_TO_JD)
    else:
        body = ephem.HyperbolicBody()
        body._q = q
        body._epoch_p = ephem.Date(t_jd - DJD_TO_JD)
    if e != 1:
        body._e = e
    body._epoch = ephem.Date("2000/1/1 12:00")
    body._om = peri
    body._Om = node
    body._inc = incl
    return body


def main():
    comets = []
    with open(COMETS, encoding="cp1252") as f:
        for line in f:
            if not line.strip():
                continue
            fields = line.rstrip("\r\n").split("|")
            comets.append((fields[0], fields[2].strip(), float(fields[3]), float(fields[4]),
                           float(fields[5]), float(fields[6]), float(fields[7])))
    spans = [c + (-SPAN_DAYS, SPAN_DAYS, STEP_DAYS) for c in comets + OWN]
    spans += [(c[0] + " (approach)",) + c[1:7] + (c[7], c[8], 1) for c in CLOSE]
    rows = []
    for name, perihelion, q, e, peri, node, incl, first, last, step in spans:
        t_jd = perihelion_jd(perihelion)
        body = body_for(q, e, peri, node, incl, t_jd)
        for t in range(first, last + 1, step):
            jd = t_jd + t
            d = tt_to_ut_date(jd)
            body.compute(d)
            sun = ephem.Sun()
            sun.compute(d, epoch=d)
            ecliptic = ephem.Ecliptic(ephem.Equatorial(sun.a_ra, sun.a_dec, epoch=d))
            rows.append("%s,%s,%.6f,%.6f,%.4f,%.4f,%.4f,%d,%.6f,%.9f,%.9f,%.9f,%.9f,%.9f,%.9f" % (
                name, perihelion, q, e, peri, node, incl, t, jd,
                math.degrees(float(ecliptic.lon)), sun.earth_distance,
                float(body.a_ra) * 12.0 / math.pi, math.degrees(float(body.a_dec)),
                body.earth_distance, body.sun_distance))
    with open(os.path.join(HERE, "fixtures", "comet_reference.csv"), "w", newline="\n") as f:
        f.write("# comet,perihelion (TT),q,e,peri,node,incl,t_days,jd_tt,sun longitude (mean"
                " ecliptic of date),sun distance,ra_hours,dec_degrees (J2000 astrometric),"
                "delta_au,r_au, PyEphem %s\n" % ephem.__version__)
        f.write("\n".join(rows) + "\n")


if __name__ == "__main__":
    main()
