#!/usr/bin/env python3
"""Writes the city list shipped with the programs, data/DATABASE/city.csv, from the table below.

Usage: tools/make_city_list.py [output file]   (default: data/DATABASE/city.csv beside this script)

Both programs read and append this file, so its form is fixed: one city per line,
"Country: City;deg;min;sec;N|S;deg;min;sec;E|W", Windows-1252 bytes, CR LF, no header, no quoting.
"France: Paris" is the program's default site and keeps the default coordinates exactly; the
other coordinates are the usual ones of each city centre (or of the observatory named) to about
the arc-minute. Lines are sorted by country, then city, ignoring accents and case.
"""

import os
import sys
import unicodedata

# The settings' default site: its line must give exactly the default coordinates.
DEFAULT_SITE = "France: Paris;48;52;54;N;2;25;58;E"

# name | latitude d m s hemisphere | longitude d m s hemisphere
CITIES = """
Algeria: Algiers | 36 45 14 N | 3 3 32 E
Algeria: Oran | 35 41 50 N | 0 37 51 W
Algeria: Tamanrasset | 22 47 6 N | 5 31 22 E
Andorra: Andorra la Vella | 42 30 23 N | 1 31 18 E
Antarctica: Concordia Station | 75 6 0 S | 123 20 0 E
Antarctica: Dumont d'Urville Station | 66 39 46 S | 140 0 5 E
Antarctica: McMurdo Station | 77 50 31 S | 166 41 11 E
Argentina: Buenos Aires | 34 36 13 S | 58 22 54 W
Argentina: Córdoba | 31 25 12 S | 64 11 20 W
Argentina: Mendoza | 32 53 22 S | 68 50 45 W
Argentina: Ushuaia | 54 48 7 S | 68 18 11 W
Armenia: Yerevan | 40 10 45 N | 44 29 57 E
Australia: Adelaide | 34 55 43 S | 138 36 3 E
Australia: Alice Springs | 23 41 53 S | 133 52 51 E
Australia: Brisbane | 27 28 11 S | 153 1 30 E
Australia: Canberra | 35 16 51 S | 149 7 48 E
Australia: Darwin | 12 27 48 S | 130 50 44 E
Australia: Hobart | 42 52 56 S | 147 19 38 E
Australia: Melbourne | 37 48 49 S | 144 57 47 E
Australia: Perth | 31 57 2 S | 115 51 38 E
Australia: Siding Spring Observatory | 31 16 24 S | 149 3 52 E
Australia: Sydney | 33 52 8 S | 151 12 33 E
Austria: Innsbruck | 47 16 9 N | 11 24 15 E
Austria: Salzburg | 47 48 34 N | 13 3 18 E
Austria: Vienna | 48 12 30 N | 16 22 26 E
Bangladesh: Dhaka | 23 48 37 N | 90 24 45 E
Belarus: Minsk | 53 54 2 N | 27 33 32 E
Belgium: Antwerp | 51 13 10 N | 4 24 9 E
Belgium: Brussels | 50 51 1 N | 4 21 6 E
Belgium: Ghent | 51 3 15 N | 3 43 3 E
Belgium: Liège | 50 37 57 N | 5 34 47 E
Belgium: Namur | 50 28 3 N | 4 52 19 E
Bolivia: La Paz | 16 29 23 S | 68 7 9 W
Brazil: Brasília | 15 47 51 S | 47 53 31 W
Brazil: Manaus | 3 7 8 S | 60 1 18 W
Brazil: Porto Alegre | 30 2 5 S | 51 13 4 W
Brazil: Recife | 8 2 51 S | 34 52 37 W
Brazil: Rio de Janeiro | 22 54 24 S | 43 10 22 W
Brazil: Salvador | 12 58 40 S | 38 30 6 W
Brazil: São Paulo | 23 33 2 S | 46 38 0 W
Bulgaria: Sofia | 42 41 52 N | 23 19 19 E
Cameroon: Douala | 4 3 4 N | 9 46 4 E
Cameroon: Yaoundé | 3 50 53 N | 11 30 8 E
Canada: Calgary | 51 2 41 N | 114 4 19 W
Canada: Halifax | 44 38 56 N | 63 34 31 W
Canada: Montréal | 45 30 6 N | 73 34 2 W
Canada: Ottawa | 45 25 17 N | 75 41 50 W
Canada: Québec | 46 48 50 N | 71 12 29 W
Canada: Toronto | 43 39 12 N | 79 23 0 W
Canada: Vancouver | 49 16 58 N | 123 7 15 W
Canada: Winnipeg | 49 53 42 N | 97 8 18 W
Chile: Antofagasta | 23 39 3 S | 70 23 51 W
Chile: Cerro Paranal | 24 37 38 S | 70 24 15 W
Chile: La Serena | 29 54 10 S | 71 15 7 W
Chile: Punta Arenas | 53 9 50 S | 70 55 2 W
Chile: Santiago | 33 26 0 S | 70 40 0 W
China: Beijing | 39 54 15 N | 116 24 27 E
China: Chengdu | 30 34 22 N | 104 4 0 E
China: Guangzhou | 23 7 45 N | 113 15 52 E
China: Hong Kong | 22 19 9 N | 114 10 10 E
China: Lhasa | 29 39 7 N | 91 10 20 E
China: Shanghai | 31 13 49 N | 121 28 25 E
Colombia: Bogotá | 4 42 40 N | 74 4 20 W
Colombia: Medellín | 6 14 39 N | 75 34 52 W
Costa Rica: San José | 9 55 41 N | 84 5 27 W
Côte d'Ivoire: Abidjan | 5 21 36 N | 4 0 30 W
Croatia: Zagreb | 45 48 54 N | 15 58 55 E
Cuba: Havana | 23 6 49 N | 82 22 0 W
Czech Republic: Prague | 50 4 32 N | 14 26 16 E
DR Congo: Kinshasa | 4 26 31 S | 15 15 59 E
Denmark: Copenhagen | 55 40 34 N | 12 34 6 E
Ecuador: Quito | 0 10 51 S | 78 28 4 W
Egypt: Aswan | 24 5 20 N | 32 53 59 E
Egypt: Cairo | 30 2 40 N | 31 14 9 E
Estonia: Tallinn | 59 26 13 N | 24 45 13 E
Ethiopia: Addis Ababa | 9 1 48 N | 38 44 24 E
Fiji: Suva | 18 7 29 S | 178 27 0 E
Finland: Helsinki | 60 10 12 N | 24 56 18 E
France: Aix-en-Provence | 43 31 47 N | 5 26 51 E
France: Ajaccio | 41 55 9 N | 8 44 19 E
France: Amiens | 49 53 39 N | 2 17 45 E
France: Angers | 47 28 42 N | 0 33 48 W
France: Annecy | 45 53 57 N | 6 7 46 E
France: Avignon | 43 56 57 N | 4 48 20 E
France: Bastia | 42 41 49 N | 9 27 3 E
France: Bayonne | 43 29 34 N | 1 28 29 W
France: Besançon | 47 14 16 N | 6 1 27 E
France: Biarritz | 43 29 0 N | 1 33 31 W
France: Bordeaux | 44 50 16 N | 0 34 45 W
France: Bourges | 47 4 52 N | 2 23 56 E
France: Brest | 48 23 25 N | 4 29 10 W
France: Caen | 49 10 58 N | 0 22 15 W
France: Calais | 50 57 5 N | 1 51 31 E
France: Carcassonne | 43 12 47 N | 2 20 57 E
France: Cayenne (Guyane) | 4 55 21 N | 52 18 49 W
France: Chamonix | 45 55 25 N | 6 52 10 E
France: Chartres | 48 26 38 N | 1 29 20 E
France: Cherbourg | 49 38 1 N | 1 37 20 W
France: Clermont-Ferrand | 45 46 38 N | 3 5 13 E
France: Dijon | 47 19 19 N | 5 2 29 E
France: Fort-de-France (Martinique) | 14 36 58 N | 61 3 32 W
France: Grenoble | 45 11 19 N | 5 43 28 E
France: La Rochelle | 46 9 37 N | 1 9 4 W
France: Le Havre | 49 29 40 N | 0 6 28 E
France: Le Mans | 48 0 22 N | 0 11 59 E
France: Lille | 50 37 45 N | 3 3 26 E
France: Limoges | 45 50 1 N | 1 15 40 E
France: Lyon | 45 45 0 N | 4 50 0 E
France: Marseille | 43 17 47 N | 5 22 12 E
France: Metz | 49 7 9 N | 6 10 33 E
France: Montpellier | 43 36 39 N | 3 52 36 E
France: Mulhouse | 47 45 3 N | 7 20 9 E
France: Nancy | 48 41 32 N | 6 11 4 E
France: Nantes | 47 13 6 N | 1 33 13 W
France: Nice | 43 42 37 N | 7 15 43 E
France: Nîmes | 43 50 12 N | 4 21 36 E
France: Nouméa (Nouvelle-Calédonie) | 22 16 33 S | 166 27 29 E
France: Orléans | 47 54 11 N | 1 54 33 E
France: Papeete (Polynésie) | 17 33 6 S | 149 33 31 W
France: Pau | 43 17 42 N | 0 22 15 W
France: Perpignan | 42 41 19 N | 2 53 41 E
France: Pic du Midi (observatoire) | 42 56 11 N | 0 8 33 E
France: Pointe-à-Pitre (Guadeloupe) | 16 14 28 N | 61 31 59 W
France: Poitiers | 46 34 49 N | 0 20 25 E
France: Quimper | 47 59 46 N | 4 6 9 W
France: Reims | 49 15 30 N | 4 1 54 E
France: Rennes | 48 7 2 N | 1 40 40 W
France: Rouen | 49 26 36 N | 1 6 0 E
France: Saint-Denis (La Réunion) | 20 52 56 S | 55 27 1 E
France: Saint-Michel-l'Observatoire | 43 55 54 N | 5 42 48 E
France: Saint-Étienne | 45 26 23 N | 4 23 14 E
France: Strasbourg | 48 34 24 N | 7 45 8 E
France: Toulon | 43 7 27 N | 5 55 41 E
France: Toulouse | 43 36 17 N | 1 26 39 E
France: Tours | 47 23 39 N | 0 41 5 E
France: Troyes | 48 17 50 N | 4 4 28 E
France: Valence | 44 56 0 N | 4 53 33 E
France: Vichy | 46 7 40 N | 3 25 34 E
Georgia: Tbilisi | 41 42 54 N | 44 49 38 E
Germany: Berlin | 52 31 12 N | 13 24 18 E
Germany: Cologne | 50 56 15 N | 6 57 37 E
Germany: Dresden | 51 3 1 N | 13 44 14 E
Germany: Frankfurt am Main | 50 6 39 N | 8 40 56 E
Germany: Freiburg im Breisgau | 47 59 56 N | 7 50 32 E
Germany: Hamburg | 53 33 4 N | 9 59 37 E
Germany: Heidelberg | 49 23 56 N | 8 40 21 E
Germany: Leipzig | 51 20 23 N | 12 22 23 E
Germany: Munich | 48 8 6 N | 11 34 55 E
Germany: Stuttgart | 48 46 33 N | 9 10 58 E
Ghana: Accra | 5 36 13 N | 0 11 13 W
Greece: Athens | 37 59 2 N | 23 43 39 E
Greece: Thessaloniki | 40 38 24 N | 22 56 40 E
Greenland: Nuuk | 64 10 53 N | 51 41 39 W
Guatemala: Guatemala City | 14 38 6 N | 90 30 25 W
Hungary: Budapest | 47 29 52 N | 19 2 25 E
Iceland: Reykjavík | 64 8 48 N | 21 56 33 W
India: Bangalore | 12 58 18 N | 77 35 41 E
India: Chennai | 13 4 58 N | 80 16 15 E
India: Kolkata | 22 34 21 N | 88 21 50 E
India: Mumbai | 19 4 34 N | 72 52 40 E
India: New Delhi | 28 36 50 N | 77 12 32 E
Indonesia: Denpasar | 8 40 14 S | 115 12 45 E
Indonesia: Jakarta | 6 12 32 S | 106 50 44 E
Iran: Tehran | 35 41 21 N | 51 23 20 E
Iraq: Baghdad | 33 18 55 N | 44 21 58 E
Ireland: Cork | 51 53 55 N | 8 28 32 W
Ireland: Dublin | 53 20 59 N | 6 15 37 W
Israel: Jerusalem | 31 46 6 N | 35 12 49 E
Israel: Tel Aviv | 32 5 7 N | 34 46 54 E
Italy: Bari | 41 7 2 N | 16 52 19 E
Italy: Bologna | 44 29 42 N | 11 20 33 E
Italy: Cagliari | 39 13 26 N | 9 7 18 E
Italy: Florence | 43 46 11 N | 11 15 21 E
Italy: Genoa | 44 24 20 N | 8 56 47 E
Italy: Milan | 45 27 51 N | 9 11 24 E
Italy: Naples | 40 51 6 N | 14 16 5 E
Italy: Palermo | 38 6 57 N | 13 21 41 E
Italy: Rome | 41 54 10 N | 12 29 47 E
Italy: Turin | 45 4 13 N | 7 41 13 E
Italy: Venice | 45 26 27 N | 12 18 56 E
Japan: Kyoto | 35 0 42 N | 135 46 5 E
Japan: Osaka | 34 41 37 N | 135 30 8 E
Japan: Sapporo | 43 3 42 N | 141 21 16 E
Japan: Tokyo | 35 40 34 N | 139 39 1 E
Jordan: Amman | 31 56 43 N | 35 55 42 E
Kazakhstan: Almaty | 43 13 19 N | 76 51 4 E
Kazakhstan: Baikonur | 45 57 53 N | 63 18 19 E
Kenya: Nairobi | 1 17 32 S | 36 49 19 E
Latvia: Riga | 56 56 59 N | 24 6 19 E
Lebanon: Beirut | 33 53 38 N | 35 30 6 E
Lithuania: Vilnius | 54 41 14 N | 25 16 47 E
Luxembourg: Luxembourg | 49 36 42 N | 6 7 55 E
Madagascar: Antananarivo | 18 52 45 S | 47 30 28 E
Malaysia: Kuala Lumpur | 3 8 20 N | 101 41 13 E
Mali: Bamako | 12 38 21 N | 8 0 10 W
Mauritius: Port Louis | 20 9 39 S | 57 30 4 E
Mexico: Cancún | 21 9 43 N | 86 51 5 W
Mexico: Guadalajara | 20 39 35 N | 103 20 59 W
Mexico: Mexico City | 19 25 57 N | 99 8 0 W
Mexico: Monterrey | 25 41 12 N | 100 18 58 W
Moldova: Chisinau | 47 0 38 N | 28 51 50 E
Monaco: Monaco | 43 44 18 N | 7 25 29 E
Mongolia: Ulaanbaatar | 47 53 11 N | 106 54 21 E
Morocco: Casablanca | 33 34 23 N | 7 35 23 W
Morocco: Marrakech | 31 37 46 N | 7 58 52 W
Morocco: Oukaïmeden | 31 12 23 N | 7 51 59 W
Morocco: Rabat | 34 1 15 N | 6 50 30 W
Namibia: Windhoek | 22 33 39 S | 17 3 57 E
Nepal: Kathmandu | 27 43 2 N | 85 19 26 E
Netherlands: Amsterdam | 52 22 3 N | 4 54 15 E
Netherlands: Rotterdam | 51 55 28 N | 4 28 40 E
Netherlands: Utrecht | 52 5 27 N | 5 7 17 E
New Zealand: Auckland | 36 50 55 S | 174 45 48 E
New Zealand: Christchurch | 43 31 56 S | 172 38 10 E
New Zealand: Lake Tekapo | 44 0 17 S | 170 28 38 E
New Zealand: Wellington | 41 17 11 S | 174 46 34 E
Nigeria: Lagos | 6 31 28 N | 3 22 45 E
Norway: Bergen | 60 23 29 N | 5 19 20 E
Norway: Longyearbyen (Svalbard) | 78 13 24 N | 15 37 36 E
Norway: Oslo | 59 54 50 N | 10 45 8 E
Norway: Tromsø | 69 38 57 N | 18 57 19 E
Pakistan: Islamabad | 33 41 4 N | 73 2 52 E
Pakistan: Karachi | 24 51 39 N | 67 0 4 E
Panama: Panama City | 8 58 57 N | 79 31 12 W
Paraguay: Asunción | 25 15 49 S | 57 34 33 W
Peru: Cusco | 13 31 55 S | 71 58 3 W
Peru: Lima | 12 2 47 S | 77 2 34 W
Philippines: Manila | 14 35 58 N | 120 59 3 E
Poland: Kraków | 50 3 53 N | 19 56 42 E
Poland: Torun | 53 0 50 N | 18 35 54 E
Poland: Warsaw | 52 13 47 N | 21 0 44 E
Portugal: Faro | 37 1 10 N | 7 55 56 W
Portugal: Lisbon | 38 43 20 N | 9 8 21 W
Portugal: Porto | 41 9 28 N | 8 37 45 W
Romania: Bucharest | 44 25 36 N | 26 6 9 E
Russia: Irkutsk | 52 17 13 N | 104 18 18 E
Russia: Kazan | 55 47 47 N | 49 6 32 E
Russia: Moscow | 55 45 21 N | 37 37 2 E
Russia: Nizhny Arkhyz | 43 38 48 N | 41 26 26 E
Russia: Novosibirsk | 55 0 30 N | 82 56 9 E
Russia: Saint Petersburg | 59 56 3 N | 30 20 6 E
Russia: Vladivostok | 43 6 56 N | 131 53 8 E
Russia: Yekaterinburg | 56 50 20 N | 60 36 21 E
Saudi Arabia: Riyadh | 24 42 49 N | 46 40 31 E
Senegal: Dakar | 14 43 0 N | 17 28 4 W
Serbia: Belgrade | 44 47 12 N | 20 26 56 E
Singapore: Singapore | 1 21 8 N | 103 49 11 E
Slovakia: Bratislava | 48 8 55 N | 17 6 28 E
Slovenia: Ljubljana | 46 3 25 N | 14 30 21 E
South Africa: Cape Town | 33 55 30 S | 18 25 27 E
South Africa: Durban | 29 51 31 S | 31 1 18 E
South Africa: Johannesburg | 26 12 15 S | 28 2 50 E
South Africa: Sutherland | 32 23 54 S | 20 39 41 E
South Korea: Seoul | 37 33 59 N | 126 58 41 E
Spain: Barcelona | 41 23 6 N | 2 10 24 E
Spain: Bilbao | 43 15 47 N | 2 56 6 W
Spain: Calar Alto | 37 13 25 N | 2 32 47 W
Spain: Granada | 37 10 38 N | 3 35 55 W
Spain: Madrid | 40 25 0 N | 3 42 14 W
Spain: Málaga | 36 43 17 N | 4 25 17 W
Spain: Palma de Mallorca | 39 34 11 N | 2 39 1 E
Spain: Roque de los Muchachos (La Palma) | 28 45 38 N | 17 52 54 W
Spain: Santa Cruz de Tenerife | 28 27 49 N | 16 15 6 W
Spain: Seville | 37 23 21 N | 5 59 4 W
Spain: Valencia | 39 28 12 N | 0 22 35 W
Spain: Zaragoza | 41 38 56 N | 0 53 21 W
Sri Lanka: Colombo | 6 55 38 N | 79 51 40 E
Sweden: Gothenburg | 57 42 32 N | 11 58 29 E
Sweden: Kiruna | 67 51 21 N | 20 13 31 E
Sweden: Stockholm | 59 19 45 N | 18 4 7 E
Switzerland: Basel | 47 33 35 N | 7 35 19 E
Switzerland: Bern | 46 56 53 N | 7 26 51 E
Switzerland: Geneva | 46 12 16 N | 6 8 36 E
Switzerland: Lausanne | 46 31 11 N | 6 37 56 E
Switzerland: Zurich | 47 22 37 N | 8 32 30 E
Taiwan: Taipei | 25 1 59 N | 121 33 55 E
Tanzania: Dar es Salaam | 6 47 33 S | 39 12 30 E
Thailand: Bangkok | 13 45 23 N | 100 30 6 E
Tunisia: Tunis | 36 48 23 N | 10 10 53 E
Turkey: Ankara | 39 56 0 N | 32 51 35 E
Turkey: Istanbul | 41 0 30 N | 28 58 42 E
Ukraine: Kharkiv | 49 59 37 N | 36 13 49 E
Ukraine: Kyiv | 50 27 0 N | 30 31 24 E
Ukraine: Lviv | 49 50 23 N | 24 1 47 E
Ukraine: Odesa | 46 28 57 N | 30 43 24 E
United Arab Emirates: Dubai | 25 12 17 N | 55 16 15 E
United Kingdom: Belfast | 54 35 50 N | 5 55 48 W
United Kingdom: Birmingham | 52 29 10 N | 1 53 25 W
United Kingdom: Cardiff | 51 28 54 N | 3 10 45 W
United Kingdom: Edinburgh | 55 57 12 N | 3 11 18 W
United Kingdom: Glasgow | 55 51 51 N | 4 15 6 W
United Kingdom: Greenwich | 51 28 38 N | 0 0 2 W
United Kingdom: London | 51 30 27 N | 0 7 40 W
United Kingdom: Manchester | 53 28 51 N | 2 14 33 W
Uruguay: Montevideo | 34 54 4 S | 56 9 52 W
USA: Anchorage | 61 13 5 N | 149 54 1 W
USA: Atlanta | 33 44 56 N | 84 23 17 W
USA: Boston | 42 21 36 N | 71 3 32 W
USA: Chicago | 41 52 41 N | 87 37 47 W
USA: Dallas | 32 46 36 N | 96 47 49 W
USA: Denver | 39 44 21 N | 104 59 25 W
USA: Honolulu | 21 18 25 N | 157 51 30 W
USA: Houston | 29 45 37 N | 95 22 11 W
USA: Las Vegas | 36 10 12 N | 115 8 23 W
USA: Los Angeles | 34 3 8 N | 118 14 37 W
USA: Mauna Kea (Hawaii) | 19 49 15 N | 155 28 5 W
USA: Miami | 25 45 42 N | 80 11 30 W
USA: New Orleans | 29 57 4 N | 90 4 17 W
USA: New York | 40 42 46 N | 74 0 22 W
USA: Philadelphia | 39 57 9 N | 75 9 55 W
USA: Phoenix | 33 26 54 N | 112 4 26 W
USA: San Francisco | 37 46 30 N | 122 25 10 W
USA: Seattle | 47 36 22 N | 122 19 56 W
USA: Tucson | 32 13 21 N | 110 58 29 W
USA: Washington | 38 54 26 N | 77 2 13 W
Uzbekistan: Samarkand | 39 37 37 N | 66 58 30 E
Uzbekistan: Tashkent | 41 17 58 N | 69 14 24 E
Venezuela: Caracas | 10 28 50 N | 66 54 13 W
Vietnam: Hanoi | 21 1 40 N | 105 50 3 E
Vietnam: Ho Chi Minh City | 10 49 23 N | 106 37 47 E
"""


def ParseAngle(text, hemispheres, maxDegrees):
    parts = text.split()
    if len(parts) != 4 or parts[3] not in hemispheres:
        raise ValueError(text)
    d, m, s = (int(p) for p in parts[:3])
    if not (0 <= d <= maxDegrees and 0 <= m < 60 and 0 <= s < 60):
        raise ValueError(text)
    if d == maxDegrees and (m or s):
        raise ValueError(text)
    return [str(d), str(m), str(s), parts[3]]


def SortKey(line):
    name = unicodedata.normalize("NFD", line.split(";")[0])
    return "".join(c for c in name if not unicodedata.combining(c)).casefold()


def Lines():
    lines = [DEFAULT_SITE]
    names = {DEFAULT_SITE.split(";")[0]}
    for row in CITIES.strip().splitlines():
        name, lat, lon = (part.strip() for part in row.split("|"))
        if ";" in name or ": " not in name or name in names:
            raise SystemExit(f"bad or repeated name: {row}")
        names.add(name)
        lines.append(";".join([name] + ParseAngle(lat, "NS", 90) + ParseAngle(lon, "EW", 180)))
    return sorted(lines, key=SortKey)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "data", "DATABASE",
                                                             "city.csv")
    lines = Lines()
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "wb") as f:
        f.write("".join(line + "\r\n" for line in lines).encode("cp1252"))
    print(f"{out}: {len(lines)} cities")


if __name__ == "__main__":
    main()
