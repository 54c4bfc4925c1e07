#!/usr/bin/env python3
"""Writes the two deep-sky catalogues shipped with Pellary, data/DATABASE/messier.csv and
data/DATABASE/caldwell.csv, from the tables below.

Usage: tools/make_catalogues.py [output folder]   (default: data/DATABASE beside this script)

Pellary's pick-lists read these files field by field, so their form is fixed: one object per line,
fields separated by ";", no quoting, no header, Windows-1252 bytes, CR LF.

messier.csv:  designation;name;NGC/IC;(empty);constellation;type;RA;DEC;magnitude;dimensions
caldwell.csv: number;designation;constellation;type code;magnitude;RA;DEC;dimensions;other name

Positions are J2000 (RA "05h34m32s", DEC "+22°00'52\""), good to about the arc-minute for compact
objects; for large clusters and nebulae they are the usual catalogue centres. Magnitudes are
visual, dimensions in arc-minutes, both as commonly catalogued. Constellations carry the French
names of the report editor's list; Caldwell types are the codes the pick-list translates.

Nothing is written unless every line passes the checks below: an astronomer points a telescope
with these numbers.
"""

import os
import sys

# The report editor's constellation list, without the trailing blanks some of its items carry.
CONSTELLATIONS = {
    "Andromède", "Machine Pneumatique", "Oiseau de Paradis", "Verseau", "Aigle", "Autel", "Bélier",
    "Cocher", "Bouvier", "Burin", "Girafe", "Cancer", "Chiens de Chasse", "Grand Chien",
    "Petit Chien", "Capricorne", "Carène", "Cassiopée", "Centaure", "Cephée", "Baleine",
    "Caméléon", "Compas", "Colombe", "Chevelure de Berenices", "Couronne Australe",
    "Couronne Boréale", "Corbeau", "Coupe", "Croix", "Cygne", "Dauphin", "Dorade", "Dragon",
    "Petit Cheval", "Eridan", "Fourneau", "Gémeaux", "Grue", "Hercule", "Horologe",
    "Hydre femelle", "Hydre mâle", "Oiseau Indien", "Lézard", "Lion", "Petit Lion", "Lièvre",
    "Balance", "Loup", "Lynx", "Lyre", "Table", "Microscope", "Licorne", "Mouche", "Règle",
    "Octant", "Ophiuchus", "Orion", "Paon", "Pégase", "Persée", "Phenix", "Peintre", "Pisces",
    "Poisson Austral", "Poupe", "Boussole", "Réticule", "Flèche", "Sagittaire", "Scorpion",
    "Sculpteur", "Ecu", "Tête du Serpent", "Queue du Serpent", "Sextant", "Taureau", "Télescope",
    "Triangle", "Triangle Austral", "Toucan", "Grande Ourse", "Petite Ourse", "Voiles", "Vierge",
    "Poisson Volant", "Renard",
}

# Messier types: short keys of the table below and the text written into the report.
MESSIER_TYPES = {
    "AG": "Amas globulaire",
    "AO": "Amas ouvert",
    "GS": "Galaxie spirale",
    "GE": "Galaxie elliptique",
    "GL": "Galaxie lenticulaire",
    "GI": "Galaxie irrégulière",
    "NP": "Nébuleuse planétaire",
    "ND": "Nébuleuse diffuse",
    "RSN": "Rémanent de supernova",
    "ED": "Etoile double",
    "AST": "Astérisme",
    "NUA": "Nuage stellaire",
}

# The codes Pellary translates; any other code would leave the report's type unchanged.
CALDWELL_CODES = {"AO", "AG", "GS", "GE", "GI", "DN", "RSN", "NP", "ND"}

# M | name | NGC/IC | constellation | type | RA h m s | DEC d m s | magnitude | dimensions
MESSIER = """
1 | Nébuleuse du Crabe | NGC 1952 | Taureau | RSN | 05 34 32 | +22 00 52 | 8.4 | 6'x4'
2 | | NGC 7089 | Verseau | AG | 21 33 27 | -00 49 24 | 6.5 | 16'
3 | | NGC 5272 | Chiens de Chasse | AG | 13 42 12 | +28 22 38 | 6.2 | 18'
4 | | NGC 6121 | Scorpion | AG | 16 23 35 | -26 31 33 | 5.6 | 36'
5 | | NGC 5904 | Tête du Serpent | AG | 15 18 33 | +02 04 52 | 5.6 | 23'
6 | Amas du Papillon | NGC 6405 | Scorpion | AO | 17 40 20 | -32 15 15 | 4.2 | 25'
7 | Amas de Ptolémée | NGC 6475 | Scorpion | AO | 17 53 51 | -34 47 34 | 3.3 | 80'
8 | Nébuleuse de la Lagune | NGC 6523 | Sagittaire | ND | 18 03 37 | -24 23 12 | 6.0 | 90'x40'
9 | | NGC 6333 | Ophiuchus | AG | 17 19 12 | -18 30 59 | 7.7 | 12'
10 | | NGC 6254 | Ophiuchus | AG | 16 57 09 | -04 06 01 | 6.6 | 20'
11 | Amas du Canard sauvage | NGC 6705 | Ecu | AO | 18 51 05 | -06 16 12 | 5.8 | 14'
12 | | NGC 6218 | Ophiuchus | AG | 16 47 14 | -01 56 54 | 6.7 | 16'
13 | Grand amas d'Hercule | NGC 6205 | Hercule | AG | 16 41 41 | +36 27 35 | 5.8 | 20'
14 | | NGC 6402 | Ophiuchus | AG | 17 37 36 | -03 14 45 | 7.6 | 11'
15 | | NGC 7078 | Pégase | AG | 21 29 58 | +12 10 01 | 6.2 | 18'
16 | Nébuleuse de l'Aigle | NGC 6611 | Queue du Serpent | ND | 18 18 48 | -13 49 00 | 6.0 | 35'x28'
17 | Nébuleuse Oméga | NGC 6618 | Sagittaire | ND | 18 20 26 | -16 10 36 | 6.0 | 11'
18 | | NGC 6613 | Sagittaire | AO | 18 19 54 | -17 08 00 | 7.5 | 9'
19 | | NGC 6273 | Ophiuchus | AG | 17 02 38 | -26 16 05 | 6.8 | 17'
20 | Nébuleuse Trifide | NGC 6514 | Sagittaire | ND | 18 02 23 | -23 01 48 | 6.3 | 28'
21 | | NGC 6531 | Sagittaire | AO | 18 04 13 | -22 29 24 | 6.5 | 13'
22 | | NGC 6656 | Sagittaire | AG | 18 36 24 | -23 54 17 | 5.1 | 32'
23 | | NGC 6494 | Sagittaire | AO | 17 56 48 | -19 00 48 | 6.9 | 27'
24 | Petit nuage du Sagittaire | IC 4715 | Sagittaire | NUA | 18 16 54 | -18 29 00 | 4.6 | 90'
25 | | IC 4725 | Sagittaire | AO | 18 31 47 | -19 07 00 | 4.6 | 32'
26 | | NGC 6694 | Ecu | AO | 18 45 18 | -09 23 00 | 8.0 | 15'
27 | Nébuleuse de l'Haltère | NGC 6853 | Renard | NP | 19 59 36 | +22 43 16 | 7.4 | 8'x5.7'
28 | | NGC 6626 | Sagittaire | AG | 18 24 33 | -24 52 12 | 6.8 | 11'
29 | | NGC 6913 | Cygne | AO | 20 23 56 | +38 31 24 | 7.1 | 7'
30 | | NGC 7099 | Capricorne | AG | 21 40 22 | -23 10 47 | 7.2 | 12'
31 | Galaxie d'Andromède | NGC 224 | Andromède | GS | 00 42 44 | +41 16 09 | 3.4 | 178'x63'
32 | | NGC 221 | Andromède | GE | 00 42 42 | +40 51 55 | 8.1 | 8'x6'
33 | Galaxie du Triangle | NGC 598 | Triangle | GS | 01 33 51 | +30 39 37 | 5.7 | 73'x45'
34 | | NGC 1039 | Persée | AO | 02 42 05 | +42 45 42 | 5.5 | 35'
35 | | NGC 2168 | Gémeaux | AO | 06 09 00 | +24 21 00 | 5.3 | 28'
36 | | NGC 1960 | Cocher | AO | 05 36 18 | +34 08 24 | 6.3 | 12'
37 | | NGC 2099 | Cocher | AO | 05 52 18 | +32 33 12 | 6.2 | 24'
38 | | NGC 1912 | Cocher | AO | 05 28 42 | +35 51 18 | 7.4 | 21'
39 | | NGC 7092 | Cygne | AO | 21 31 48 | +48 26 00 | 4.6 | 32'
40 | | WNC 4 | Grande Ourse | ED | 12 22 12 | +58 05 00 | 8.4 | 0.8'
41 | | NGC 2287 | Grand Chien | AO | 06 46 00 | -20 45 15 | 4.5 | 38'
42 | Grande nébuleuse d'Orion | NGC 1976 | Orion | ND | 05 35 17 | -05 23 28 | 4.0 | 85'x60'
43 | Nébuleuse de De Mairan | NGC 1982 | Orion | ND | 05 35 31 | -05 16 12 | 9.0 | 20'x15'
44 | Amas de la Crèche | NGC 2632 | Cancer | AO | 08 40 24 | +19 40 00 | 3.7 | 95'
45 | Pléiades | Mel 22 | Taureau | AO | 03 47 24 | +24 07 00 | 1.6 | 110'
46 | | NGC 2437 | Poupe | AO | 07 41 46 | -14 48 36 | 6.0 | 27'
47 | | NGC 2422 | Poupe | AO | 07 36 35 | -14 29 00 | 5.2 | 30'
48 | | NGC 2548 | Hydre femelle | AO | 08 13 43 | -05 45 00 | 5.5 | 54'
49 | | NGC 4472 | Vierge | GE | 12 29 47 | +08 00 02 | 8.4 | 10'x8'
50 | | NGC 2323 | Licorne | AO | 07 02 47 | -08 22 36 | 5.9 | 16'
51 | Galaxie du Tourbillon | NGC 5194 | Chiens de Chasse | GS | 13 29 53 | +47 11 43 | 8.4 | 11'x7'
52 | | NGC 7654 | Cassiopée | AO | 23 24 48 | +61 35 36 | 7.3 | 13'
53 | | NGC 5024 | Chevelure de Berenices | AG | 13 12 55 | +18 10 09 | 7.6 | 13'
54 | | NGC 6715 | Sagittaire | AG | 18 55 03 | -30 28 42 | 7.6 | 12'
55 | | NGC 6809 | Sagittaire | AG | 19 40 00 | -30 57 44 | 6.3 | 19'
56 | | NGC 6779 | Lyre | AG | 19 16 36 | +30 11 05 | 8.3 | 9'
57 | Nébuleuse de l'Anneau | NGC 6720 | Lyre | NP | 18 53 35 | +33 01 45 | 8.8 | 1.4'x1'
58 | | NGC 4579 | Vierge | GS | 12 37 44 | +11 49 05 | 9.7 | 6'x5'
59 | | NGC 4621 | Vierge | GE | 12 42 02 | +11 38 49 | 9.6 | 5'x4'
60 | | NGC 4649 | Vierge | GE | 12 43 40 | +11 33 10 | 8.8 | 7'x6'
61 | | NGC 4303 | Vierge | GS | 12 21 55 | +04 28 25 | 9.7 | 6'x5.5'
62 | | NGC 6266 | Ophiuchus | AG | 17 01 13 | -30 06 44 | 6.5 | 15'
63 | Galaxie du Tournesol | NGC 5055 | Chiens de Chasse | GS | 13 15 49 | +42 01 45 | 8.6 | 12'x7.5'
64 | Galaxie de l'Œil noir | NGC 4826 | Chevelure de Berenices | GS | 12 56 44 | +21 40 58 | 8.5 | 10'x5'
65 | | NGC 3623 | Lion | GS | 11 18 56 | +13 05 32 | 9.3 | 10'x3'
66 | | NGC 3627 | Lion | GS | 11 20 15 | +12 59 30 | 8.9 | 9'x4'
67 | | NGC 2682 | Cancer | AO | 08 51 18 | +11 48 00 | 6.1 | 30'
68 | | NGC 4590 | Hydre femelle | AG | 12 39 28 | -26 44 39 | 7.8 | 11'
69 | | NGC 6637 | Sagittaire | AG | 18 31 23 | -32 20 53 | 7.6 | 7'
70 | | NGC 6681 | Sagittaire | AG | 18 43 13 | -32 17 31 | 7.9 | 8'
71 | | NGC 6838 | Flèche | AG | 19 53 46 | +18 46 45 | 8.2 | 7'
72 | | NGC 6981 | Verseau | AG | 20 53 28 | -12 32 14 | 9.3 | 6'
73 | | NGC 6994 | Verseau | AST | 20 58 54 | -12 38 00 | 9.0 | 2.8'
74 | | NGC 628 | Pisces | GS | 01 36 42 | +15 47 01 | 9.4 | 10'x9'
75 | | NGC 6864 | Sagittaire | AG | 20 06 05 | -21 55 17 | 8.5 | 6'
76 | Petite Haltère | NGC 650 | Persée | NP | 01 42 20 | +51 34 31 | 10.1 | 2.7'x1.8'
77 | | NGC 1068 | Baleine | GS | 02 42 41 | -00 00 48 | 8.9 | 7'x6'
78 | | NGC 2068 | Orion | ND | 05 46 47 | +00 00 50 | 8.3 | 8'x6'
79 | | NGC 1904 | Lièvre | AG | 05 24 11 | -24 31 27 | 7.7 | 9.6'
80 | | NGC 6093 | Scorpion | AG | 16 17 02 | -22 58 34 | 7.3 | 10'
81 | Galaxie de Bode | NGC 3031 | Grande Ourse | GS | 09 55 33 | +69 03 55 | 6.9 | 27'x14'
82 | Galaxie du Cigare | NGC 3034 | Grande Ourse | GI | 09 55 52 | +69 40 47 | 8.4 | 11'x4.6'
83 | Galaxie du Moulinet austral | NGC 5236 | Hydre femelle | GS | 13 37 01 | -29 51 57 | 7.5 | 13'x12'
84 | | NGC 4374 | Vierge | GL | 12 25 04 | +12 53 13 | 9.1 | 6.5'x5.6'
85 | | NGC 4382 | Chevelure de Berenices | GL | 12 25 24 | +18 11 28 | 9.1 | 7'x5'
86 | | NGC 4406 | Vierge | GL | 12 26 12 | +12 56 46 | 8.9 | 9'x6'
87 | | NGC 4486 | Vierge | GE | 12 30 49 | +12 23 28 | 8.6 | 7'
88 | | NGC 4501 | Chevelure de Berenices | GS | 12 31 59 | +14 25 14 | 9.6 | 7'x4'
89 | | NGC 4552 | Vierge | GE | 12 35 40 | +12 33 23 | 9.8 | 5'
90 | | NGC 4569 | Vierge | GS | 12 36 50 | +13 09 46 | 9.5 | 9.5'x4.5'
91 | | NGC 4548 | Chevelure de Berenices | GS | 12 35 26 | +14 29 47 | 10.2 | 5.4'x4.4'
92 | | NGC 6341 | Hercule | AG | 17 17 07 | +43 08 09 | 6.4 | 14'
93 | | NGC 2447 | Poupe | AO | 07 44 30 | -23 51 24 | 6.0 | 22'
94 | | NGC 4736 | Chiens de Chasse | GS | 12 50 53 | +41 07 14 | 8.2 | 11'x9'
95 | | NGC 3351 | Lion | GS | 10 43 58 | +11 42 14 | 9.7 | 7.4'x5'
96 | | NGC 3368 | Lion | GS | 10 46 46 | +11 49 12 | 9.2 | 7.6'x5.2'
97 | Nébuleuse du Hibou | NGC 3587 | Grande Ourse | NP | 11 14 48 | +55 01 09 | 9.9 | 3.4'x3.3'
98 | | NGC 4192 | Chevelure de Berenices | GS | 12 13 48 | +14 54 01 | 10.1 | 9.8'x2.8'
99 | | NGC 4254 | Chevelure de Berenices | GS | 12 18 50 | +14 24 59 | 9.9 | 5.4'x4.7'
100 | | NGC 4321 | Chevelure de Berenices | GS | 12 22 55 | +15 49 21 | 9.3 | 7.4'x6.3'
101 | Galaxie du Moulinet | NGC 5457 | Grande Ourse | GS | 14 03 13 | +54 20 57 | 7.9 | 28.8'x26.9'
102 | | NGC 5866 | Dragon | GL | 15 06 30 | +55 45 48 | 9.9 | 6.5'x3.1'
103 | | NGC 581 | Cassiopée | AO | 01 33 22 | +60 40 00 | 7.4 | 6'
104 | Galaxie du Sombrero | NGC 4594 | Vierge | GS | 12 39 59 | -11 37 23 | 8.0 | 9'x4'
105 | | NGC 3379 | Lion | GE | 10 47 50 | +12 34 54 | 9.3 | 5.4'x4.8'
106 | | NGC 4258 | Chiens de Chasse | GS | 12 18 58 | +47 18 14 | 8.4 | 18.6'x7.2'
107 | | NGC 6171 | Ophiuchus | AG | 16 32 32 | -13 03 13 | 7.9 | 13'
108 | | NGC 3556 | Grande Ourse | GS | 11 11 31 | +55 40 27 | 10.0 | 8.7'x2.2'
109 | | NGC 3992 | Grande Ourse | GS | 11 57 36 | +53 22 28 | 9.8 | 7.6'x4.7'
110 | | NGC 205 | Andromède | GE | 00 40 22 | +41 41 07 | 8.5 | 21.9'x10.9'
"""

# C | constellation | code | magnitude | RA h m s | DEC d m s | dimensions | other designation, name
CALDWELL = """
1 | Cephée | AO | 8.1 | 00 48 26 | +85 15 18 | 14' | NGC 188
2 | Cephée | NP | 11.4 | 00 13 01 | +72 31 19 | 1'x0.7' | NGC 40, Nébuleuse du Nœud papillon
3 | Dragon | GS | 9.7 | 12 16 42 | +69 27 45 | 21'x7' | NGC 4236
4 | Cephée | ND | 6.8 | 21 01 36 | +68 10 10 | 18'x18' | NGC 7023, Nébuleuse de l'Iris
5 | Girafe | GS | 9.1 | 03 46 49 | +68 05 46 | 21'x21' | IC 342
6 | Dragon | NP | 8.1 | 17 58 33 | +66 37 59 | 0.3'x0.3' | NGC 6543, Nébuleuse de l'Œil de chat
7 | Girafe | GS | 8.4 | 07 36 51 | +65 36 09 | 18'x10' | NGC 2403
8 | Cassiopée | AO | 9.5 | 01 29 31 | +63 18 00 | 4.4' | NGC 559
9 | Cephée | ND | 7.7 | 22 56 48 | +62 37 00 | 50'x30' | Sh2-155, Nébuleuse de la Caverne
10 | Cassiopée | AO | 7.1 | 01 46 00 | +61 15 00 | 16' | NGC 663
11 | Cassiopée | ND | 7.0 | 23 20 48 | +61 12 06 | 15'x8' | NGC 7635, Nébuleuse de la Bulle
12 | Cephée | GS | 8.9 | 20 34 52 | +60 09 14 | 11'x10' | NGC 6946, Galaxie du Feu d'artifice
13 | Cassiopée | AO | 6.4 | 01 19 35 | +58 17 12 | 13' | NGC 457, Amas de la Chouette
14 | Persée | AO | 4.3 | 02 20 00 | +57 08 00 | 60'x30' | NGC 869 et NGC 884, Double amas de Persée
15 | Cygne | NP | 8.8 | 19 44 48 | +50 31 30 | 0.5'x0.4' | NGC 6826, Nébuleuse clignotante
16 | Lézard | AO | 6.4 | 22 15 08 | +49 53 54 | 21' | NGC 7243
17 | Cassiopée | GE | 9.3 | 00 33 12 | +48 30 32 | 13'x8' | NGC 147
18 | Cassiopée | GE | 9.2 | 00 38 58 | +48 20 15 | 12'x10' | NGC 185
19 | Cygne | ND | 7.2 | 21 53 24 | +47 16 00 | 12'x12' | IC 5146, Nébuleuse du Cocon
20 | Cygne | ND | 4.0 | 20 58 48 | +44 20 00 | 120'x100' | NGC 7000, Nébuleuse de l'Amérique du Nord
21 | Chiens de Chasse | GI | 9.4 | 12 28 11 | +44 05 37 | 6'x4.5' | NGC 4449
22 | Andromède | NP | 8.6 | 23 25 54 | +42 32 06 | 0.5'x0.5' | NGC 7662, Boule de neige bleue
23 | Andromède | GS | 9.9 | 02 22 33 | +42 20 57 | 13.5'x2.8' | NGC 891
24 | Persée | GE | 11.6 | 03 19 48 | +41 30 42 | 2.6'x2' | NGC 1275, Persée A
25 | Lynx | AG | 10.4 | 07 38 09 | +38 52 55 | 4.1' | NGC 2419, Vagabond intergalactique
26 | Chiens de Chasse | GS | 10.2 | 12 17 30 | +37 48 26 | 16'x2.5' | NGC 4244
27 | Cygne | ND | 7.4 | 20 12 00 | +38 21 00 | 18'x12' | NGC 6888, Nébuleuse du Croissant
28 | Andromède | AO | 5.7 | 01 57 41 | +37 47 06 | 50' | NGC 752
29 | Chiens de Chasse | GS | 9.8 | 13 10 56 | +37 03 33 | 5.4'x2.7' | NGC 5005
30 | Pégase | GS | 9.5 | 22 37 04 | +34 24 56 | 10.5'x3.7' | NGC 7331
31 | Cocher | ND | 6.0 | 05 16 12 | +34 16 00 | 30'x19' | IC 405, Nébuleuse de l'Etoile flamboyante
32 | Chiens de Chasse | GS | 9.3 | 12 42 08 | +32 32 29 | 15.5'x2.7' | NGC 4631, Galaxie de la Baleine
33 | Cygne | RSN | 7.0 | 20 56 24 | +31 43 00 | 60'x8' | NGC 6992-5, Nébuleuse du Voile (est)
34 | Cygne | RSN | 7.0 | 20 45 42 | +30 43 00 | 70'x6' | NGC 6960, Nébuleuse du Voile (ouest)
35 | Chevelure de Berenices | GE | 11.4 | 13 00 08 | +27 58 37 | 2.8'x2' | NGC 4889
36 | Chevelure de Berenices | GS | 9.8 | 12 35 58 | +27 57 35 | 10.5'x4.9' | NGC 4559
37 | Renard | AO | 5.7 | 20 11 58 | +26 29 00 | 7' | NGC 6885
38 | Chevelure de Berenices | GS | 9.6 | 12 36 21 | +25 59 16 | 16'x2.8' | NGC 4565, Galaxie de l'Aiguille
39 | Gémeaux | NP | 9.2 | 07 29 11 | +20 54 42 | 0.8'x0.7' | NGC 2392, Nébuleuse de l'Esquimau
40 | Lion | GE | 10.9 | 11 20 04 | +18 21 25 | 3.1'x2.2' | NGC 3626
41 | Taureau | AO | 0.5 | 04 27 00 | +16 00 00 | 330' | Mel 25, Hyades
42 | Dauphin | AG | 10.6 | 21 01 29 | +16 11 15 | 2.8' | NGC 7006
43 | Pégase | GS | 10.5 | 00 03 15 | +16 08 44 | 6'x2.5' | NGC 7814, Petit Sombrero
44 | Pégase | GS | 11.0 | 23 04 57 | +12 19 22 | 4.1'x3.1' | NGC 7479
45 | Bouvier | GS | 10.2 | 13 37 32 | +08 53 06 | 6.5'x4.9' | NGC 5248
46 | Licorne | ND | 10.0 | 06 39 10 | +08 44 40 | 2'x1' | NGC 2261, Nébuleuse variable de Hubble
47 | Dauphin | AG | 8.9 | 20 34 11 | +07 24 16 | 5.9' | NGC 6934
48 | Cancer | GS | 10.3 | 09 10 20 | +07 02 17 | 4.5'x3.5' | NGC 2775
49 | Licorne | ND | 9.0 | 06 32 18 | +05 03 00 | 80'x60' | NGC 2237, Nébuleuse de la Rosette
50 | Licorne | AO | 4.8 | 06 31 55 | +04 56 30 | 24' | NGC 2244
51 | Baleine | GI | 9.2 | 01 04 48 | +02 07 04 | 16'x14' | IC 1613
52 | Vierge | GE | 9.3 | 12 48 36 | -05 48 03 | 7.2'x4.7' | NGC 4697
53 | Sextant | GE | 8.9 | 10 05 14 | -07 43 07 | 8.3'x3.2' | NGC 3115, Galaxie du Fuseau
54 | Licorne | AO | 7.6 | 08 00 01 | -10 46 12 | 7' | NGC 2506
55 | Verseau | NP | 8.0 | 21 04 11 | -11 21 48 | 0.7'x0.6' | NGC 7009, Nébuleuse Saturne
56 | Baleine | NP | 10.9 | 00 47 03 | -11 52 19 | 3.8' | NGC 246, Nébuleuse du Crâne
57 | Sagittaire | GI | 8.8 | 19 44 57 | -14 47 21 | 15.5'x13.5' | NGC 6822, Galaxie de Barnard
58 | Grand Chien | AO | 7.2 | 07 17 43 | -15 38 30 | 13' | NGC 2360, Amas de Caroline
59 | Hydre femelle | NP | 7.8 | 10 24 46 | -18 38 32 | 0.7'x0.6' | NGC 3242, Fantôme de Jupiter
60 | Corbeau | GS | 10.5 | 12 01 53 | -18 52 10 | 5.2'x3.1' | NGC 4038, Galaxies des Antennes
61 | Corbeau | GS | 10.7 | 12 01 54 | -18 53 11 | 3.1'x1.6' | NGC 4039, Galaxies des Antennes
62 | Baleine | GS | 8.9 | 00 47 09 | -20 45 37 | 21'x5.6' | NGC 247
63 | Verseau | NP | 7.3 | 22 29 39 | -20 50 14 | 16'x12' | NGC 7293, Nébuleuse de l'Hélice
64 | Grand Chien | AO | 4.1 | 07 18 41 | -24 57 18 | 8' | NGC 2362, Amas de Tau Canis Majoris
65 | Sculpteur | GS | 7.1 | 00 47 33 | -25 17 18 | 27.5'x6.8' | NGC 253, Galaxie du Sculpteur
66 | Hydre femelle | AG | 10.2 | 14 39 36 | -26 32 20 | 3.6' | NGC 5694
67 | Fourneau | GS | 9.2 | 02 46 19 | -30 16 30 | 9.3'x6.3' | NGC 1097
68 | Couronne Australe | ND | 9.7 | 19 01 54 | -36 57 00 | 1' | NGC 6729, Nébuleuse de R Coronae Australis
69 | Scorpion | NP | 9.6 | 17 13 44 | -37 06 16 | 1.4'x0.4' | NGC 6302, Nébuleuse du Papillon
70 | Sculpteur | GS | 8.1 | 00 54 54 | -37 41 04 | 21.9'x15.5' | NGC 300
71 | Poupe | AO | 5.8 | 07 52 10 | -38 31 48 | 27' | NGC 2477
72 | Sculpteur | GS | 7.9 | 00 14 54 | -39 11 48 | 32'x6' | NGC 55
73 | Colombe | AG | 7.3 | 05 14 07 | -40 02 48 | 11' | NGC 1851
74 | Voiles | NP | 9.4 | 10 07 02 | -40 26 11 | 1'x0.7' | NGC 3132, Nébuleuse de l'Anneau austral
75 | Scorpion | AO | 5.8 | 16 25 20 | -40 40 12 | 29' | NGC 6124
76 | Scorpion | AO | 2.6 | 16 54 10 | -41 49 30 | 15' | NGC 6231
77 | Centaure | GE | 6.8 | 13 25 28 | -43 01 09 | 25.7'x20' | NGC 5128, Centaurus A
78 | Couronne Australe | AG | 6.6 | 18 08 02 | -43 42 54 | 13' | NGC 6541
79 | Voiles | AG | 6.8 | 10 17 37 | -46 24 44 | 18' | NGC 3201
80 | Centaure | AG | 3.7 | 13 26 47 | -47 28 46 | 36' | NGC 5139, Oméga du Centaure
81 | Autel | AG | 8.2 | 17 25 29 | -48 25 20 | 7' | NGC 6352
82 | Autel | AO | 5.2 | 16 41 20 | -48 45 48 | 15' | NGC 6193
83 | Centaure | GS | 8.6 | 13 05 27 | -49 28 06 | 20'x3.8' | NGC 4945
84 | Centaure | AG | 7.6 | 13 46 27 | -51 22 27 | 9.1' | NGC 5286
85 | Voiles | AO | 2.5 | 08 40 32 | -53 02 00 | 50' | IC 2391, Amas d'Omicron Velorum
86 | Autel | AG | 5.7 | 17 40 42 | -53 40 27 | 31' | NGC 6397
87 | Horologe | AG | 8.4 | 03 12 16 | -55 12 58 | 6.9' | NGC 1261
88 | Compas | AO | 7.9 | 15 05 42 | -55 36 00 | 10' | NGC 5823
89 | Règle | AO | 5.4 | 16 18 50 | -57 56 00 | 12' | NGC 6087, Amas de S Normae
90 | Carène | NP | 9.7 | 09 21 25 | -58 18 41 | 0.2' | NGC 2867
91 | Carène | AO | 3.0 | 11 05 39 | -58 45 12 | 55' | NGC 3532, Amas du Puits aux souhaits
92 | Carène | ND | 3.0 | 10 45 09 | -59 52 04 | 120'x120' | NGC 3372, Nébuleuse de la Carène
93 | Paon | AG | 5.4 | 19 10 52 | -59 59 04 | 20' | NGC 6752
94 | Croix | AO | 4.2 | 12 53 39 | -60 21 42 | 10' | NGC 4755, Boîte à bijoux
95 | Triangle Austral | AO | 5.1 | 16 03 17 | -60 25 54 | 12' | NGC 6025
96 | Carène | AO | 3.8 | 07 58 04 | -60 48 00 | 30' | NGC 2516
97 | Centaure | AO | 5.3 | 11 36 14 | -61 36 30 | 12' | NGC 3766, Amas de la Perle
98 | Croix | AO | 6.9 | 12 42 18 | -62 58 00 | 5' | NGC 4609
99 | Croix | DN | | 12 50 00 | -62 30 00 | 400'x300' | Sac de Charbon
100 | Centaure | AO | 4.5 | 11 36 36 | -63 02 00 | 15' | IC 2944, Amas de Lambda Centauri
101 | Paon | GS | 9.0 | 19 09 46 | -63 51 27 | 20'x12.9' | NGC 6744
102 | Carène | AO | 1.9 | 10 42 58 | -64 24 00 | 50' | IC 2602, Pléiades du Sud
103 | Dorade | ND | 8.0 | 05 38 38 | -69 05 42 | 40'x25' | NGC 2070, Nébuleuse de la Tarentule
104 | Toucan | AG | 6.6 | 01 03 14 | -70 50 54 | 13' | NGC 362
105 | Mouche | AG | 7.8 | 12 59 34 | -70 52 35 | 13.5' | NGC 4833
106 | Toucan | AG | 4.0 | 00 24 06 | -72 04 53 | 31' | NGC 104, 47 Tucanae
107 | Oiseau de Paradis | AG | 9.3 | 16 25 48 | -72 12 08 | 10.7' | NGC 6101
108 | Mouche | AG | 7.8 | 12 25 45 | -72 39 33 | 18.6' | NGC 4372
109 | Caméléon | NP | 11.6 | 10 09 21 | -80 51 31 | 0.6' | NGC 3195
"""


class CheckFailed(Exception):
    pass


def Ra(text):
    """"05 34 32" -> "05h34m32s", checked to lie in 0..24 h."""
    parts = text.split()
    if len(parts) != 3 or not all(p.isdigit() and len(p) == 2 for p in parts):
        raise CheckFailed(f"right ascension \"{text}\"")
    h, m, s = (int(p) for p in parts)
    if not (h < 24 and m < 60 and s < 60):
        raise CheckFailed(f"right ascension \"{text}\" out of range")
    return f"{h:02d}h{m:02d}m{s:02d}s"


def Dec(text):
    """"+22 00 52" -> "+22°00'52\"", checked to lie within ±90°."""
    parts = text.split()
    if (len(parts) != 3 or parts[0][:1] not in "+-" or len(parts[0]) != 3 or
            not all(p.lstrip("+-").isdigit() and len(p.lstrip("+-")) == 2 for p in parts)):
        raise CheckFailed(f"declination \"{text}\"")
    d, m, s = abs(int(parts[0])), int(parts[1]), int(parts[2])
    if not (m < 60 and s < 60 and (d < 90 or (d == 90 and m == 0 and s == 0))):
        raise CheckFailed(f"declination \"{text}\" out of range")
    return f"{parts[0][0]}{d:02d}°{m:02d}'{s:02d}\""


def Magnitude(text, optional=False):
    if optional and text == "":
        return text
    try:
        value = float(text)
    except ValueError:
        raise CheckFailed(f"magnitude \"{text}\"") from None
    if not -2 <= value <= 16 or "." not in text:
        raise CheckFailed(f"magnitude \"{text}\"")
    return text


def Dimensions(text):
    for part in text.split("x"):
        if not part.endswith("'"):
            raise CheckFailed(f"dimensions \"{text}\"")
        try:
            if float(part[:-1]) <= 0:
                raise ValueError
        except ValueError:
            raise CheckFailed(f"dimensions \"{text}\"") from None
    return text


def Rows(table, columns):
    rows = []
    for row in table.strip().splitlines():
        fields = [f.strip() for f in row.split("|")]
        if len(fields) != columns:
            raise CheckFailed(f"{columns} columns expected: {row}")
        for f in fields:
            if ";" in f:
                raise CheckFailed(f"\";\" inside a field: {row}")
            f.encode("cp1252")  # refuses a character the programs could not read
        rows.append(fields)
    return rows


def CheckNumbering(rows, count, what):
    numbers = [int(r[0]) for r in rows]
    if numbers != list(range(1, count + 1)):
        raise CheckFailed(f"{what}: objects 1..{count} in order expected")


def Constellation(name):
    if name not in CONSTELLATIONS:
        raise CheckFailed(f"constellation \"{name}\" not in the editor's list")
    return name


def MessierLines():
    rows = Rows(MESSIER, 9)
    CheckNumbering(rows, 110, "Messier")
    lines, seen = [], set()
    for number, name, ngc, constellation, kind, ra, dec, mag, size in rows:
        try:
            if kind not in MESSIER_TYPES:
                raise CheckFailed(f"type \"{kind}\"")
            if not ngc or ngc in seen:
                raise CheckFailed(f"designation \"{ngc}\" missing or repeated")
            seen.add(ngc)
            lines.append(";".join([
                f"M {number}", name, ngc, "", Constellation(constellation), MESSIER_TYPES[kind],
                Ra(ra), Dec(dec), Magnitude(mag), Dimensions(size)
            ]))
        except CheckFailed as e:
            raise CheckFailed(f"M {number}: {e}") from None
    return lines, seen


def CaldwellLines(messierDesignations):
    rows = Rows(CALDWELL, 8)
    CheckNumbering(rows, 109, "Caldwell")
    lines, seen = [], set()
    for number, constellation, code, mag, ra, dec, size, other in rows:
        try:
            if code not in CALDWELL_CODES:
                raise CheckFailed(f"type code \"{code}\"")
            if not other:
                raise CheckFailed("other designation missing")
            # The Caldwell list leaves out every Messier object: a shared designation is a typo.
            designation = other.split(",")[0]
            if designation in messierDesignations:
                raise CheckFailed(f"\"{designation}\" is a Messier object")
            if designation in seen:
                raise CheckFailed(f"\"{designation}\" repeated")
            seen.add(designation)
            lines.append(";".join([
                number, f"C {number}", Constellation(constellation), code,
                Magnitude(mag, optional=code == "DN"), Ra(ra), Dec(dec), Dimensions(size), other
            ]))
        except CheckFailed as e:
            raise CheckFailed(f"C {number}: {e}") from None
    return lines


def Write(path, lines):
    with open(path, "wb") as f:
        f.write("".join(line + "\r\n" for line in lines).encode("cp1252"))
    print(f"{path}: {len(lines)} objects")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "data", "DATABASE")
    try:
        messier, designations = MessierLines()
        caldwell = CaldwellLines(designations)
    except CheckFailed as e:
        raise SystemExit(f"nothing written: {e}")
    os.makedirs(folder, exist_ok=True)
    Write(os.path.join(folder, "messier.csv"), messier)
    Write(os.path.join(folder, "caldwell.csv"), caldwell)


if __name__ == "__main__":
    main()
