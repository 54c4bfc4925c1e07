#!/usr/bin/env python3
"""Writes Noctilane's seven language files, data/LANG/language_xx.ini, from the table below.

Usage: tools/make_language_files.py [output folder]   (default: data/LANG beside this script)

The files are read through the profile-file routines, so their form is fixed:
- sections buttons, menu, main, config, result, hint, one "key=value" line per text, CR LF;
- French, English, German, Spanish and Italian are 8-bit Windows-1252 text, as every text file
  of the program; Ukrainian and Russian cannot be held by that code page, so they are UTF-8 and
  start with a UTF-8 byte-order mark, which the loader recognises;
- values keep no decoration that the loader adds itself (" :", "...", "--> ", "FR " and the like);
  the fixed parts that are inside a value ("--> " of the settings pages, the trailing "...", the
  blank runs of the time-zone caption that the two fields cover) stay in every language;
- no value may be enclosed in quotation marks or end in blanks: the reader would drop them.

The French file holds exactly the texts built into the program, so that choosing French after
another language gives the windows back their own texts.
"""

import os
import sys

LANGUAGES = ["fr", "uk", "de", "es", "it", "ua", "ru"]
UTF8_LANGUAGES = {"ua", "ru"}
TITLES = {
    "fr": "Français", "uk": "English", "de": "Deutsch", "es": "Español", "it": "Italiano",
    "ua": "Українська", "ru": "Русский",
}

# The time-zone caption: the hour and minute fields sit on the two blank runs.
HOUR_FIELD = " " * 17
MINUTE_FIELD = " " * 16


def TimeZoneCaption(time, ut, hours, minutes):
    return f"{time} = ( {ut} +{HOUR_FIELD}{hours} +{MINUTE_FIELD}{minutes} )"


# (section, key): fr, uk, de, es, it, ua, ru
TEXTS = [
    ("buttons", [
        ("b1", "Maintenant", "Now", "Jetzt", "Ahora", "Adesso", "Зараз", "Сейчас"),
        ("b2", "Calculer", "Calculate", "Berechnen", "Calcular", "Calcola", "Обчислити",
         "Вычислить"),
        ("b3", "Soleil", "Sun", "Sonne", "Sol", "Sole", "Сонце", "Солнце"),
        ("b4", "Lune", "Moon", "Mond", "Luna", "Luna", "Місяць", "Луна"),
        ("b5", "Mercure", "Mercury", "Merkur", "Mercurio", "Mercurio", "Меркурій", "Меркурий"),
        ("b6", "Vénus", "Venus", "Venus", "Venus", "Venere", "Венера", "Венера"),
        ("b7", "Mars", "Mars", "Mars", "Marte", "Marte", "Марс", "Марс"),
        ("b8", "Jupiter", "Jupiter", "Jupiter", "Júpiter", "Giove", "Юпітер", "Юпитер"),
        ("b9", "Saturne", "Saturn", "Saturn", "Saturno", "Saturno", "Сатурн", "Сатурн"),
        ("b10", "Planètes", "Planets", "Planeten", "Planetas", "Pianeti", "Планети", "Планеты"),
        ("b11", "Diamètre Apparent", "Apparent Diameter", "Scheinbarer Durchmesser",
         "Diámetro aparente", "Diametro apparente", "Видимий діаметр", "Видимый диаметр"),
        ("b12", "Lever/Passage/Coucher", "Rise/Transit/Set", "Aufgang/Kulmination/Untergang",
         "Salida/Tránsito/Puesta", "Levata/Transito/Tramonto", "Схід/Кульмінація/Захід",
         "Восход/Кульминация/Заход"),
        ("b13", "Position Héliocentrique des Planètes", "Heliocentric Positions of the Planets",
         "Heliozentrische Positionen der Planeten", "Posición heliocéntrica de los planetas",
         "Posizione eliocentrica dei pianeti", "Геліоцентричне положення планет",
         "Гелиоцентрическое положение планет"),
        ("b14", "Calculer les Heures de Levers...", "Calculate Rise/Set Times...",
         "Auf- und Untergänge berechnen...", "Calcular salidas y puestas...",
         "Calcola levate e tramonti...", "Обчислити схід і захід...",
         "Вычислить восход и заход..."),
        ("b15", "Terre", "Earth", "Erde", "Tierra", "Terra", "Земля", "Земля"),
        ("b16", "Imprimer", "Print", "Drucken", "Imprimir", "Stampa", "Друк", "Печать"),
    ]),
    ("menu", [
        ("m1", "Programme", "Program", "Programm", "Programa", "Programma", "Програма",
         "Программа"),
        ("m2", "Langue", "Language", "Sprache", "Idioma", "Lingua", "Мова", "Язык"),
        ("m3", "Affichage", "View", "Ansicht", "Ver", "Visualizza", "Вигляд", "Вид"),
        ("m4", "Ressources en ligne", "Online Resources", "Online-Ressourcen",
         "Recursos en línea", "Risorse online", "Онлайн-ресурси", "Онлайн-ресурсы"),
        ("m5", 'Site Internet "Noctilane"', 'Website "Noctilane"', 'Website "Noctilane"',
         'Sitio web "Noctilane"', 'Sito web "Noctilane"', "Вебсайт «Noctilane»",
         "Веб-сайт «Noctilane»"),
        ("m6", "Quitter", "Exit", "Beenden", "Salir", "Esci", "Вихід", "Выход"),
        ("m7", "Outils", "Tools", "Extras", "Herramientas", "Strumenti", "Інструменти",
         "Инструменты"),
        ("m8", "Configuration", "Settings", "Einstellungen", "Configuración", "Impostazioni",
         "Налаштування", "Настройки"),
        ("m9", "Animation", "Animation", "Animation", "Animación", "Animazione", "Анімація",
         "Анимация"),
        ("m10", "Heure du passage de la GTR...", "GRS Transit Times...",
         "Durchgangszeiten des GRF...", "Horas de tránsito de la GMR...",
         "Orari di transito della GMR...", "Час проходження ВЧП...",
         "Время прохождения БКП..."),
        ("m11", "Passage au méridien...", "Meridian Transit...", "Meridiandurchgang...",
         "Tránsito por el meridiano...", "Transito al meridiano...",
         "Проходження меридіана...", "Прохождение меридиана..."),
        ("m12", "Comètes...", "Comets...", "Kometen...", "Cometas...", "Comete...", "Комети...",
         "Кометы..."),
        ("m13", "Position des planètes sur le plan de l'écliptique...",
         "Planet Positions on the Ecliptic Plane...",
         "Planetenpositionen in der Ekliptikebene...",
         "Posición de los planetas en el plano de la eclíptica...",
         "Posizione dei pianeti sul piano dell'eclittica...",
         "Положення планет у площині екліптики...",
         "Положение планет в плоскости эклиптики..."),
        ("m14", "Pellary", "Pellary", "Pellary", "Pellary", "Pellary", "Pellary", "Pellary"),
        ("m15", "Lancer Pellary", "Start Pellary", "Pellary starten", "Iniciar Pellary",
         "Avvia Pellary", "Запустити Pellary", "Запустить Pellary"),
        ("m16", "Eléments des Comètes", "Comet Elements", "Kometenelemente",
         "Elementos de cometas", "Elementi delle comete", "Елементи комет", "Элементы комет"),
        ("m17", "Aide", "Help", "Hilfe", "Ayuda", "Aiuto", "Довідка", "Справка"),
        ("m18", "A Propos ?", "About", "Über", "Acerca de", "Informazioni", "Про програму",
         "О программе"),
        ("m19", "French", "French", "Französisch", "Francés", "Francese", "Французька",
         "Французский"),
        ("m20", "English", "English", "Englisch", "Inglés", "Inglese", "Англійська",
         "Английский"),
        ("m21", "German", "German", "Deutsch", "Alemán", "Tedesco", "Німецька", "Немецкий"),
        ("m22", "Spanish", "Spanish", "Spanisch", "Español", "Spagnolo", "Іспанська",
         "Испанский"),
        ("m23", "Générateur d'éphémérides", "Ephemeris Generator", "Ephemeridengenerator",
         "Generador de efemérides", "Generatore di effemeridi", "Генератор ефемерид",
         "Генератор эфемерид"),
        ("m24", "Italian", "Italian", "Italienisch", "Italiano", "Italiano", "Італійська",
         "Итальянский"),
        ("m25", "Russian", "Russian", "Russisch", "Ruso", "Russo", "Російська", "Русский"),
        ("m26", "Ukrainian", "Ukrainian", "Ukrainisch", "Ucraniano", "Ucraino", "Українська",
         "Украинский"),
    ]),
    ("main", [
        # g1 and g2 are the two lines of the hint on the Sun's picture.
        ("g1", "Cliquer droit pour télécharger", "Right-click to download",
         "Rechtsklick zum Herunterladen", "Clic derecho para descargar",
         "Clic destro per scaricare", "Клацніть правою кнопкою, щоб",
         "Щёлкните правой кнопкой, чтобы"),
        ("g2", "l'apparence du soleil", "the current image of the Sun",
         "des aktuellen Sonnenbilds", "la imagen actual del Sol",
         "l'immagine attuale del Sole", "завантажити зображення Сонця",
         "загрузить изображение Солнца"),
        ("g3", "Date JJ/MM/AAAA", "Date DD/MM/YYYY", "Datum TT/MM/JJJJ", "Fecha DD/MM/AAAA",
         "Data GG/MM/AAAA", "Дата ДД/ММ/РРРР", "Дата ДД/ММ/ГГГГ"),
        ("g4", "Heure HH/MM/SS", "Time HH/MM/SS", "Uhrzeit HH/MM/SS", "Hora HH/MM/SS",
         "Ora HH/MM/SS", "Час ГГ/ХХ/СС", "Время ЧЧ/ММ/СС"),
        ("g7", "Lever", "Rise", "Aufgang", "Salida", "Levata", "Схід", "Восход"),
        ("g8", "Passage", "Transit", "Kulmination", "Tránsito", "Transito", "Кульмінація",
         "Кульминация"),
        ("g9", "Coucher", "Set", "Untergang", "Puesta", "Tramonto", "Захід", "Заход"),
        ("g11", "Corps Célestes", "Celestial Bodies", "Himmelskörper", "Cuerpos celestes",
         "Corpi celesti", "Небесні тіла", "Небесные тела"),
        ("g12", "Nom du fichier de sortie", "Output File Name", "Name der Ausgabedatei",
         "Nombre del archivo de salida", "Nome del file di uscita", "Ім'я вихідного файлу",
         "Имя выходного файла"),
        ("g13", "Etendue de calcul (en jour)", "Calculation range (days)",
         "Berechnungszeitraum (Tage)", "Intervalo de cálculo (días)",
         "Intervallo di calcolo (giorni)", "Період обчислення (днів)",
         "Период расчёта (дней)"),
        ("g14", "Coordonnées AD/DEC", "RA/Dec Coordinates", "Koordinaten RA/Dek",
         "Coordenadas AR/Dec", "Coordinate AR/Dec", "Координати α/δ", "Координаты α/δ"),
        ("g15", "Options/Paramètres à générer", "Options/Values to Generate",
         "Optionen/Auszugebende Werte", "Opciones/Parámetros a generar",
         "Opzioni/Parametri da generare", "Параметри для виведення", "Параметры для вывода"),
        ("g16", "Télécharger", "Download", "Herunterladen", "Descargar", "Scarica",
         "Завантажити", "Загрузить"),
        ("g17", "Mise à jour des Comètes", "Comet Update", "Kometen aktualisieren",
         "Actualización de cometas", "Aggiornamento comete", "Оновлення комет",
         "Обновление комет"),
        ("g18", "Copier de", "Copy from", "Kopieren von", "Copiar de", "Copia da", "Копіювати з",
         "Копировать из"),
        ("g19", "Vers le fichier", "To file", "In die Datei", "Al archivo", "Nel file", "У файл",
         "В файл"),
        ("g20", "Pour plus d'informations.....", "For more information...",
         "Weitere Informationen...", "Más información...", "Per maggiori informazioni...",
         "Докладніше...", "Подробнее..."),
        ("g21", "Calculer les heures de passage de la GTR", "Calculate the GRS transit times",
         "Durchgangszeiten des GRF berechnen", "Calcular las horas de tránsito de la GMR",
         "Calcola gli orari di transito della GMR", "Обчислити час проходження ВЧП",
         "Вычислить время прохождения БКП"),
        ("g22", "Afficher les orbites.", "Show orbits.", "Bahnen anzeigen.", "Mostrar órbitas.",
         "Mostra le orbite.", "Показати орбіти.", "Показать орбиты."),
        ("g23", "Afficher les axes.", "Show axes.", "Achsen anzeigen.", "Mostrar ejes.",
         "Mostra gli assi.", "Показати осі.", "Показать оси."),
        ("g24", "Configurer la position de l'observatoire", "Set up the observatory location",
         "Beobachtungsort einstellen", "Configurar la posición del observatorio",
         "Configura la posizione dell'osservatorio", "Налаштувати місце спостереження",
         "Настроить место наблюдения"),
        # g25 is followed by the two radio buttons g26 and g27.
        ("g25", "Afficher les horaires en", "Show times in", "Zeiten anzeigen in",
         "Mostrar horas en", "Mostra orari in", "Показувати час за", "Показывать время по"),
        ("g26", "Heure TU", "UT", "UT", "Hora TU", "Ora TU", "UT", "UT"),
        ("g27", "Heure locale", "Local time", "Ortszeit", "Hora local", "Ora locale",
         "місцевим часом", "местному времени"),
        ("g28", "Afficher le module d'enregistrement", "Show the recording panel",
         "Aufnahmebereich anzeigen", "Mostrar el módulo de grabación",
         "Mostra il modulo di registrazione", "Показати панель запису",
         "Показать панель записи"),
        ("g29", "Enregistrement video", "Video Recording", "Videoaufnahme", "Grabación de vídeo",
         "Registrazione video", "Запис відео", "Запись видео"),
        ("g30", "Nom de la Comète", "Comet name", "Name des Kometen", "Nombre del cometa",
         "Nome della cometa", "Назва комети", "Название кометы"),
        ("g31", "Eléments orbitaux de la comète", "Orbital elements of the comet",
         "Bahnelemente des Kometen", "Elementos orbitales del cometa",
         "Elementi orbitali della cometa", "Елементи орбіти комети", "Элементы орбиты кометы"),
        ("g32", "Ephémeride", "Ephemeris", "Ephemeride", "Efemérides", "Effemeridi",
         "Ефемериди", "Эфемериды"),
        ("g33", "Etendue de Calcul", "Calculation range", "Berechnungszeitraum",
         "Intervalo de cálculo", "Intervallo di calcolo", "Період обчислення",
         "Период расчёта"),
    ]),
    ("config", [
        ("c1", "--> Observatoire", "--> Observatory", "--> Standort", "--> Observatorio",
         "--> Osservatorio", "--> Обсерваторія", "--> Обсерватория"),
        ("c2", "--> Planètes", "--> Planets", "--> Planeten", "--> Planetas", "--> Pianeti",
         "--> Планети", "--> Планеты"),
        ("c3", "--> Réglages OpenGL", "--> OpenGL Settings", "--> OpenGL-Einstellungen",
         "--> Ajustes de OpenGL", "--> Impostazioni OpenGL", "--> Налаштування OpenGL",
         "--> Настройки OpenGL"),
        ("c4", "Position de l'observatoire", "Observatory location", "Lage des Standorts",
         "Posición del observatorio", "Posizione dell'osservatorio",
         "Розташування обсерваторії", "Местоположение обсерватории"),
        ("c5", "Choisir une Ville", "Choose a city", "Stadt wählen", "Elegir una ciudad",
         "Scegli una città", "Виберіть місто", "Выберите город"),
        ("c6", "Fuseau Horaire", "Time zone", "Zeitzone", "Zona horaria", "Fuso orario",
         "Часовий пояс", "Часовой пояс"),
        ("c7", TimeZoneCaption("Heure", "TU", "H", "min"),
         TimeZoneCaption("Time", "UT", "h", "min"),
         TimeZoneCaption("Zeit", "UT", "h", "min"),
         TimeZoneCaption("Hora", "TU", "h", "min"),
         TimeZoneCaption("Ora", "TU", "h", "min"),
         TimeZoneCaption("Час", "UT", "год", "хв"),
         TimeZoneCaption("Время", "UT", "ч", "мин")),
        ("c8", "Sauver", "Save", "Speichern", "Guardar", "Salva", "Зберегти", "Сохранить"),
        ("c9", "Position absolue de la GTR sur Jupiter (°) :",
         "Absolute position of the GRS on Jupiter (°) :",
         "Absolute Position des GRF auf Jupiter (°) :",
         "Posición absoluta de la GMR en Júpiter (°) :",
         "Posizione assoluta della GMR su Giove (°) :",
         "Абсолютне положення ВЧП на Юпітері (°) :",
         "Абсолютное положение БКП на Юпитере (°) :"),
        ("c10", "Cliquez ici pour en savoir plus...", "Click here to learn more...",
         "Hier klicken für mehr Informationen...", "Haga clic aquí para saber más...",
         "Clicca qui per saperne di più...", "Натисніть тут, щоб дізнатися більше...",
         "Нажмите здесь, чтобы узнать больше..."),
        ("c11", "Afficher les Satellites de Jupiter", "Show Jupiter's satellites",
         "Jupitermonde anzeigen", "Mostrar los satélites de Júpiter",
         "Mostra i satelliti di Giove", "Показати супутники Юпітера",
         "Показать спутники Юпитера"),
        ("c12", "Afficher les ombres des Satellites de Jupiter",
         "Show the shadows of Jupiter's satellites", "Schatten der Jupitermonde anzeigen",
         "Mostrar las sombras de los satélites de Júpiter",
         "Mostra le ombre dei satelliti di Giove", "Показати тіні супутників Юпітера",
         "Показать тени спутников Юпитера"),
        ("c13", "Afficher l'ombre du globe sur les anneaux",
         "Show the globe's shadow on the rings", "Schatten des Planeten auf den Ringen anzeigen",
         "Mostrar la sombra del globo sobre los anillos",
         "Mostra l'ombra del globo sugli anelli", "Показати тінь планети на кільцях",
         "Показать тень планеты на кольцах"),
        # The group of the two orientation radio buttons.
        ("c14", "Faire le Calcul en Position", "Image orientation", "Bildorientierung",
         "Orientación de la imagen", "Orientamento dell'immagine", "Орієнтація зображення",
         "Ориентация изображения"),
        ("c15", "Options d'affichages", "Display options", "Anzeigeoptionen",
         "Opciones de visualización", "Opzioni di visualizzazione", "Параметри відображення",
         "Параметры отображения"),
        ("c16", "Utiliser le double buffer", "Use double buffering", "Doppelpufferung verwenden",
         "Usar doble búfer", "Usa il doppio buffer", "Використовувати подвійну буферизацію",
         "Использовать двойную буферизацию"),
        ("c17", "Utiliser le Stencil buffer", "Use the stencil buffer",
         "Stencil-Puffer verwenden", "Usar el búfer de plantilla (stencil)",
         "Usa lo stencil buffer", "Використовувати буфер трафарету",
         "Использовать буфер трафарета"),
        ("c18", "SR - Sud en Haut, image normale", "S - South up, normal image",
         "S - Süden oben, normales Bild", "S - Sur arriba, imagen normal",
         "S - Sud in alto, immagine normale", "Пд - південь угорі, звичайне зображення",
         "Ю - юг вверху, обычное изображение"),
        ("c19", "NR - Nord en Haut, image normale", "N - North up, normal image",
         "N - Norden oben, normales Bild", "N - Norte arriba, imagen normal",
         "N - Nord in alto, immagine normale", "Пн - північ угорі, звичайне зображення",
         "С - север вверху, обычное изображение"),
        ("c20", "Longitude", "Longitude", "Länge", "Longitud", "Longitudine", "Довгота",
         "Долгота"),
        ("c21", "Latitude", "Latitude", "Breite", "Latitud", "Latitudine", "Широта", "Широта"),
        ("c22", "Altitude (m)", "Altitude (m)", "Höhe (m)", "Altitud (m)", "Altitudine (m)",
         "Висота (м)", "Высота (м)"),
        ("c23", "--> Textures Planètes", "--> Planet Textures", "--> Planetentexturen",
         "--> Texturas de planetas", "--> Texture dei pianeti", "--> Текстури планет",
         "--> Текстуры планет"),
        ("c24", "Réinitialiser par défault", "Reset to defaults", "Auf Standard zurücksetzen",
         "Valores predeterminados", "Ripristina predefiniti", "За замовчуванням",
         "По умолчанию"),
        ("c25", "Affichage libration lunaire...(Optical libration)",
         "Show lunar libration (optical libration)",
         "Mondlibration anzeigen (optische Libration)",
         "Mostrar la libración lunar (libración óptica)",
         "Mostra la librazione lunare (librazione ottica)",
         "Показувати лібрацію Місяця (оптична лібрація)",
         "Показывать либрацию Луны (оптическая либрация)"),
        # Followed by a blank and the planet's name.
        ("c26", "Angle de position/Inclinaison", "Position angle/Inclination",
         "Positionswinkel/Neigung", "Ángulo de posición/Inclinación",
         "Angolo di posizione/Inclinazione", "Позиційний кут/нахил:",
         "Позиционный угол/наклон:"),
        ("c27", "Affichage des satellites de Mars (Phobos, Deïmos)",
         "Show the satellites of Mars (Phobos, Deimos)", "Marsmonde anzeigen (Phobos, Deimos)",
         "Mostrar los satélites de Marte (Fobos, Deimos)",
         "Mostra i satelliti di Marte (Phobos, Deimos)",
         "Показати супутники Марса (Фобос, Деймос)",
         "Показать спутники Марса (Фобос, Деймос)"),
        ("c28", "Afficher les satellites de Saturne", "Show the satellites of Saturn",
         "Saturnmonde anzeigen", "Mostrar los satélites de Saturno",
         "Mostra i satelliti di Saturno", "Показати супутники Сатурна",
         "Показать спутники Сатурна"),
    ]),
    ("result", [
        ("dist", "Distance", "Distance", "Entfernung", "Distancia", "Distanza", "Відстань",
         "Расстояние"),
        ("frac", "Fraction Illuminée", "Illuminated fraction", "Beleuchteter Anteil",
         "Fracción iluminada", "Frazione illuminata", "Освітлена частка", "Освещённая доля"),
        # The phase angle, in degrees.
        ("phase", "Phase", "Phase angle", "Phasenwinkel", "Ángulo de fase", "Angolo di fase",
         "Фазовий кут", "Фазовый угол"),
        ("diam", "Diam. App", "App. diam.", "Scheinb. Durchm.", "Diám. aparente",
         "Diam. apparente", "Вид. діаметр", "Вид. диаметр"),
        ("meridien", "Méridien central", "Central meridian", "Zentralmeridian",
         "Meridiano central", "Meridiano centrale", "Центральний меридіан",
         "Центральный меридиан"),
        ("H", "Hauteur", "Altitude", "Höhe", "Altura", "Altezza", "Висота", "Высота"),
        ("magn", "Magnitude", "Magnitude", "Helligkeit", "Magnitud", "Magnitudine",
         "Зоряна величина", "Звёздная величина"),
        ("r1", "Premier quartier", "First quarter", "Erstes Viertel", "Cuarto creciente",
         "Primo quarto", "Перша чверть", "Первая четверть"),
        ("r2", "Pleine Lune", "Full moon", "Vollmond", "Luna llena", "Luna piena", "Повня",
         "Полнолуние"),
        ("r3", "Dernier quartier", "Last quarter", "Letztes Viertel", "Cuarto menguante",
         "Ultimo quarto", "Остання чверть", "Последняя четверть"),
        ("r4", "Nouvelle lune", "New moon", "Neumond", "Luna nueva", "Luna nuova", "Молодик",
         "Новолуние"),
    ]),
    ("hint", [
        ("h1", "Cliquez ici pour effectuer les calculs...", "Click here to run the calculations...",
         "Hier klicken, um die Berechnung auszuführen...",
         "Haga clic aquí para realizar los cálculos...", "Clicca qui per eseguire i calcoli...",
         "Натисніть тут, щоб виконати обчислення...",
         "Нажмите здесь, чтобы выполнить расчёт..."),
        ("h2", "Cliquez ici pour Remettre à l'heure actuelle",
         "Click here to go back to the current time",
         "Hier klicken, um die aktuelle Zeit einzustellen",
         "Haga clic aquí para volver a la hora actual", "Clicca qui per tornare all'ora attuale",
         "Натисніть тут, щоб встановити поточний час",
         "Нажмите здесь, чтобы установить текущее время"),
        ("h3", "Jour Julien", "Julian Day", "Julianisches Datum", "Día juliano",
         "Giorno giuliano", "Юліанська дата", "Юлианская дата"),
        ("h5", "Diamètre Apparent de Mercure", "Apparent diameter of Mercury",
         "Scheinbarer Durchmesser des Merkur", "Diámetro aparente de Mercurio",
         "Diametro apparente di Mercurio", "Видимий діаметр Меркурія",
         "Видимый диаметр Меркурия"),
        ("h6", "Diamètre Apparent de Vénus", "Apparent diameter of Venus",
         "Scheinbarer Durchmesser der Venus", "Diámetro aparente de Venus",
         "Diametro apparente di Venere", "Видимий діаметр Венери", "Видимый диаметр Венеры"),
        ("h7", "Diamètre Apparent de Mars", "Apparent diameter of Mars",
         "Scheinbarer Durchmesser des Mars", "Diámetro aparente de Marte",
         "Diametro apparente di Marte", "Видимий діаметр Марса", "Видимый диаметр Марса"),
        ("h8", "Diamètre Apparent de Jupiter", "Apparent diameter of Jupiter",
         "Scheinbarer Durchmesser des Jupiter", "Diámetro aparente de Júpiter",
         "Diametro apparente di Giove", "Видимий діаметр Юпітера", "Видимый диаметр Юпитера"),
        ("h9", "Diamètre Apparent de Saturne", "Apparent diameter of Saturn",
         "Scheinbarer Durchmesser des Saturn", "Diámetro aparente de Saturno",
         "Diametro apparente di Saturno", "Видимий діаметр Сатурна",
         "Видимый диаметр Сатурна"),
        ("h10", "Cliquez ici pour Calculer les Heures de Levers/Passages/Couchers...",
         "Click here to calculate the rise, transit and set times...",
         "Hier klicken, um Aufgang, Kulmination und Untergang zu berechnen...",
         "Haga clic aquí para calcular las horas de salida, tránsito y puesta...",
         "Clicca qui per calcolare gli orari di levata, transito e tramonto...",
         "Натисніть тут, щоб обчислити час сходу, кульмінації та заходу...",
         "Нажмите здесь, чтобы вычислить время восхода, кульминации и захода..."),
        ("h11", "Position Héliocentrique des planètes", "Heliocentric positions of the planets",
         "Heliozentrische Positionen der Planeten", "Posición heliocéntrica de los planetas",
         "Posizione eliocentrica dei pianeti", "Геліоцентричне положення планет",
         "Гелиоцентрическое положение планет"),
        ("h12", "Date", "Date", "Datum", "Fecha", "Data", "Дата", "Дата"),
        ("h13", "Heure", "Time", "Zeit", "Hora", "Ora", "Час", "Время"),
        ("h14", "Pause", "Pause", "Pause", "Pausa", "Pausa", "Пауза", "Пауза"),
        ("h15", "Animer", "Animate", "Animieren", "Animar", "Anima", "Пуск", "Пуск"),
        ("h16", "Incrementer d'un pas....", "Advance one step...", "Einen Schritt weiter...",
         "Avanzar un paso...", "Avanza di un passo...", "Крок вперед...", "Шаг вперёд..."),
        ("h17", "Quitter...", "Exit...", "Beenden...", "Salir...", "Esci...", "Вихід...",
         "Выход..."),
        # Names the pause button by its caption (h14).
        ("h18", 'Animation en cours... Appuyer sur "Pause" pour stopper l\'animation',
         'Animation running... Press "Pause" to stop the animation',
         'Animation läuft... "Pause" anklicken, um die Animation anzuhalten',
         'Animación en curso... Pulse "Pausa" para detener la animación',
         'Animazione in corso... Premere "Pausa" per fermare l\'animazione',
         "Анімація триває... Натисніть «Пауза», щоб зупинити анімацію",
         "Идёт анимация... Нажмите «Пауза», чтобы остановить анимацию"),
        ("h19", "Agrandir la fenêtre graphique...", "Enlarge the graphics window...",
         "Grafikfenster vergrößern...", "Ampliar la ventana gráfica...",
         "Ingrandisci la finestra grafica...", "Збільшити графічне вікно...",
         "Увеличить графическое окно..."),
        ("h20", "Réduire la fenêtre graphique...", "Shrink the graphics window...",
         "Grafikfenster verkleinern...", "Reducir la ventana gráfica...",
         "Riduci la finestra grafica...", "Зменшити графічне вікно...",
         "Уменьшить графическое окно..."),
    ]),
]


def Check():
    keys = set()
    for section, rows in TEXTS:
        for row in rows:
            key, texts = row[0], row[1:]
            if len(texts) != len(LANGUAGES):
                raise SystemExit(f"[{section}] {key}: {len(texts)} texts")
            if (section, key.lower()) in keys:
                raise SystemExit(f"[{section}] {key}: twice")
            keys.add((section, key.lower()))
            for lang, text in zip(LANGUAGES, texts):
                if text != text.strip() or not text:
                    raise SystemExit(f"[{section}] {key} ({lang}): empty or blanks at an end")
                if len(text) >= 2 and text[0] == text[-1] and text[0] in "\"'":
                    raise SystemExit(f"[{section}] {key} ({lang}): quotes would be dropped")
                if "\r" in text or "\n" in text:
                    raise SystemExit(f"[{section}] {key} ({lang}): line break")
    if len(keys) != 130:
        raise SystemExit(f"{len(keys)} keys, expected 130")


def FileBytes(lang):
    index = LANGUAGES.index(lang)
    lines = [f"; Noctilane - {TITLES[lang]}"]
    for section, rows in TEXTS:
        lines.append("")
        lines.append(f"[{section}]")
        for row in rows:
            lines.append(f"{row[0]}={row[1 + index]}")
    text = "".join(line + "\r\n" for line in lines)
    if lang in UTF8_LANGUAGES:
        return b"\xef\xbb\xbf" + text.encode("utf-8")
    return text.encode("cp1252")  # strict: a character the code page lacks is an error here


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "data", "LANG")
    Check()
    os.makedirs(out, exist_ok=True)
    for lang in LANGUAGES:
        path = os.path.join(out, f"language_{lang}.ini")
        with open(path, "wb") as f:
            f.write(FileBytes(lang))
        print(path)


if __name__ == "__main__":
    main()
