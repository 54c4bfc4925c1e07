#!/usr/bin/env python3
"""Writes the sample comet file shipped with Noctilane, data/DATABASE/cometes.txt.

Usage: tools/make_comet_file.py [output file]   (default: data/DATABASE/cometes.txt beside this script)

One comet per line, fields separated by "|", Windows-1252 bytes, CR LF, no header:
  0 name | 1 designation | 2 perihelion time YYYYMMDD.dddd (TT) | 3 q (AU) | 4 e |
  5 argument of perihelion | 6 longitude of the node | 7 inclination (degrees, J2000 ecliptic) |
  8 absolute magnitude H | 9 coefficient K of log10 r | 10 reference
The magnitude is m = H + 5 log10(Delta) + K log10(r). The elements are the published osculating
elements of each apparition, rounded; the program computes every orbit as a parabola, so the
table is good near the perihelion and for the long-period comets, rough elsewhere.
The program installs this file only when the user has none (a downloaded file is the user's).
"""

import os
import sys

# name, designation, T, q, e, peri, node, incl, H, K
COMETS = [
    ("1P/Halley", "1P", "19860209.4589", 0.585978, 0.967143, 111.3325, 58.4201, 162.2637, 5.5, 8.0),
    ("2P/Encke", "2P", "20070419.3193", 0.338397, 0.847093, 186.5426, 334.5707, 11.7568, 11.5, 6.0),
    ("9P/Tempel 1", "9P", "20050705.3182", 1.506190, 0.517491, 178.8384, 68.9373, 10.5301, 5.5, 10.0),
    ("17P/Holmes", "17P", "20070504.4859", 2.053136, 0.432398, 24.2779, 326.8686, 19.1134, 10.0, 15.0),
    ("21P/Giacobini-Zinner", "21P", "20180910.2893", 1.013030, 0.710620, 172.8450, 195.3966, 31.9978, 9.0, 10.0),
    ("67P/Churyumov-Gerasimenko", "67P", "20150813.0896", 1.243238, 0.641039, 12.7800, 50.1355, 7.0405, 11.0, 8.0),
    ("73P/Schwassmann-Wachmann C", "73P-C", "20060607.9528", 0.939304, 0.692942, 198.8030, 69.8948, 11.3971, 10.0, 10.0),
    ("C/1973 E1 (Kohoutek)", "C/1973 E1", "19731228.4311", 0.142425, 1.000008, 37.8244, 257.7705, 14.3046, 5.5, 10.0),
    ("C/1995 O1 (Hale-Bopp)", "C/1995 O1", "19970401.1373", 0.914141, 0.994924, 130.5887, 282.4707, 89.4296, -0.8, 10.0),
    ("C/1996 B2 (Hyakutake)", "C/1996 B2", "19960501.3942", 0.230221, 0.999899, 130.1765, 188.0454, 124.9224, 7.3, 10.0),
    ("C/2006 P1 (McNaught)", "C/2006 P1", "20070112.7988", 0.170742, 1.000019, 155.9757, 267.4147, 77.8355, 5.5, 10.0),
    ("C/2011 W3 (Lovejoy)", "C/2011 W3", "20111216.0191", 0.005553, 0.999930, 53.5187, 326.3717, 134.3551, 14.5, 10.0),
    ("C/2020 F3 (NEOWISE)", "C/2020 F3", "20200703.6785", 0.294647, 0.999176, 37.2772, 61.0108, 128.9375, 7.0, 10.0),
]

REFERENCE = "Elements publics (J2000)"


def line(c):
    name, desig, t, q, e, peri, node, incl, h, k = c
    return "|".join([name, desig, t, f"{q:.6f}", f"{e:.6f}", f"{peri:.4f}", f"{node:.4f}",
                     f"{incl:.4f}", f"{h:.1f}", f"{k:.1f}", REFERENCE])


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "data", "DATABASE",
                                                            "cometes.txt")
    text = "".join(line(c) + "\r\n" for c in COMETS)
    with open(out, "wb") as f:
        f.write(text.encode("cp1252"))


if __name__ == "__main__":
    main()
