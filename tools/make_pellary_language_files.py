#!/usr/bin/env python3
"""Writes Pellary's seven language files, data/LANG/language_cr_xx.ini, from the table below.

Usage: tools/make_pellary_language_files.py [output folder]   (default: data/LANG beside this script)

The files have the form of Noctilane's (tools/make_language_files.py):
- sections menu, main, buttons, one "key=value" line per text, CR LF;
- French, English, German, Spanish and Italian are 8-bit Windows-1252 text; Ukrainian and Russian
  are UTF-8 and start with a UTF-8 byte-order mark, which the loader recognises;
- values keep no decoration that the loader adds itself ("--> " of the two pages, " : " and " :"
  of the labels, "..." of the menu items, the file patterns of the export items, the scale names);
- no value may be enclosed in quotation marks or end in blanks: the reader would drop them.

The French file holds exactly the texts built into the program, so that choosing French after
another language gives the windows back their own texts. Its a74 is the text of the model window's
button; the window's title then reads the same, as with every file that holds the key.

A report ("CROA") is a "report" in English, "Bericht" in German, "informe" in Spanish, "resoconto"
in Italian, "звіт" in Ukrainian and "отчёт" in Russian; a report model is a template.
"""

import os
import sys

LANGUAGES = ["fr", "uk", "de", "es", "it", "ua", "ru"]
UTF8_LANGUAGES = {"ua", "ru"}
TITLES = {
    "fr": "Français", "uk": "English", "de": "Deutsch", "es": "Español", "it": "Italiano",
    "ua": "Українська", "ru": "Русский",
}

# section: rows of key, fr, uk, de, es, it, ua, ru
TEXTS = [
    ("menu", [
        ("m1", "Programme", "Program", "Programm", "Programa", "Programma", "Програма",
         "Программа"),
        ("m2", "Outils", "Tools", "Extras", "Herramientas", "Strumenti", "Інструменти",
         "Инструменты"),
        ("m4", "A Propos ?", "About", "Über", "Acerca de", "Informazioni", "Про програму",
         "О программе"),
        ("m5", "Langue", "Language", "Sprache", "Idioma", "Lingua", "Мова", "Язык"),
        ("m6", "Importer", "Import", "Importieren", "Importar", "Importa", "Імпорт", "Импорт"),
        ("m7", "A partir d'Noctilane", "From Noctilane", "Aus Noctilane", "Desde Noctilane",
         "Da Noctilane", "З Noctilane", "Из Noctilane"),
        ("m8", "Affichage", "View", "Ansicht", "Ver", "Visualizza", "Вигляд", "Вид"),
        ("m9", "Quitter", "Exit", "Beenden", "Salir", "Esci", "Вихід", "Выход"),
        ("m12", "Calculs pour Instruments astronomique", "Telescope Calculations",
         "Teleskopberechnungen", "Cálculos para instrumentos astronómicos",
         "Calcoli per strumenti astronomici", "Розрахунки для астрономічних інструментів",
         "Расчёты для астрономических инструментов"),
    ]),
    ("main", [
        ("a1", "Archives CROA", "Report Archive", "Berichtsarchiv", "Archivo de informes",
         "Archivio dei resoconti", "Архів звітів", "Архив отчётов"),
        ("a2", "Edition/Nouveau CROA", "Edit/New Report", "Bericht bearbeiten/neu",
         "Editar/Nuevo informe", "Modifica/Nuovo resoconto", "Редагування/Новий звіт",
         "Редактирование/Новый отчёт"),
        ("a3", "Nom du CROA", "Report Name", "Berichtsname", "Nombre del informe",
         "Nome del resoconto", "Назва звіту", "Название отчёта"),
        ("a4", "Date et Lieu", "Date and Location", "Datum und Ort", "Fecha y lugar",
         "Data e luogo", "Дата і місце", "Дата и место"),
        ("a5", "Lieu", "Location", "Ort", "Lugar", "Luogo", "Місце", "Место"),
        ("a6", "Latitude", "Latitude", "Breite", "Latitud", "Latitudine", "Широта", "Широта"),
        ("a7", "Longitude", "Longitude", "Länge", "Longitud", "Longitudine", "Довгота",
         "Долгота"),
        ("a8", "Altitude", "Altitude", "Höhe", "Altitud", "Altitudine", "Висота", "Высота"),
        ("a9", "Date", "Date", "Datum", "Fecha", "Data", "Дата", "Дата"),
        ("a10", "Heure", "Time", "Uhrzeit", "Hora", "Ora", "Час", "Время"),
        ("a11", "Durée de l'obs.", "Obs. Duration", "Beobachtungsdauer", "Duración de la obs.",
         "Durata dell'oss.", "Тривалість спост.", "Длительность набл."),
        ("a12", "Instrument utilisé", "Instrument Used", "Verwendetes Instrument",
         "Instrumento utilizado", "Strumento utilizzato", "Використаний інструмент",
         "Используемый инструмент"),
        ("a13", "Diamètre (mm)", "Aperture (mm)", "Öffnung (mm)", "Apertura (mm)",
         "Apertura (mm)", "Апертура (мм)", "Апертура (мм)"),
        ("a14", "Focale (mm)", "Focal Length (mm)", "Brennweite (mm)", "Distancia focal (mm)",
         "Focale (mm)", "Фокусна відстань (мм)", "Фокусное расстояние (мм)"),
        ("a15", "Rapport d'ouverture", "Focal Ratio", "Öffnungsverhältnis", "Relación focal",
         "Rapporto focale", "Відносний отвір", "Относительное отверстие"),
        ("a16", "Oculaire", "Eyepiece", "Okular", "Ocular", "Oculare", "Окуляр", "Окуляр"),
        ("a17", "Observation", "Observation", "Beobachtung", "Observación", "Osservazione",
         "Спостереження", "Наблюдение"),
        ("a18", "Nature de l'objet", "Object Type", "Objekttyp", "Tipo de objeto",
         "Tipo di oggetto", "Тип об'єкта", "Тип объекта"),
        ("a19", "Asc.D", "R.A.", "Rekt.", "A.R.", "A.R.", "Пр. сх.", "Пр. восх."),
        ("a20", "Decl.", "Dec.", "Dekl.", "Dec.", "Dec.", "Схил.", "Скл."),
        ("a21", "Constellation", "Constellation", "Sternbild", "Constelación", "Costellazione",
         "Сузір'я", "Созвездие"),
        ("a22", "Conditions d'observation", "Observing Conditions", "Beobachtungsbedingungen",
         "Condiciones de observación", "Condizioni osservative", "Умови спостереження",
         "Условия наблюдения"),
        ("a23", "Seeing", "Seeing", "Seeing", "Seeing", "Seeing", "Сіїнг", "Сиинг"),
        ("a24", "Transparence", "Transparency", "Transparenz", "Transparencia", "Trasparenza",
         "Прозорість", "Прозрачность"),
        ("a25", "Pollution Lumineuse", "Light Pollution", "Lichtverschmutzung",
         "Contaminación lumínica", "Inquinamento luminoso", "Світлове забруднення",
         "Засветка"),
        # The faintest star seen with the naked eye.
        ("a26", "Mvlon", "NELM", "Grenzgröße", "Mag. límite", "Mag. limite",
         "Гранична величина", "Предельная величина"),
        ("a27", "Température", "Temperature", "Temperatur", "Temperatura", "Temperatura",
         "Температура", "Температура"),
        ("a28", "Vent", "Wind", "Wind", "Viento", "Vento", "Вітер", "Ветер"),
        ("a29", "Astrophotographie", "Astrophotography", "Astrofotografie", "Astrofotografía",
         "Astrofotografia", "Астрофотографія", "Астрофотография"),
        ("a30", "Objet photographié", "Imaged Object", "Aufgenommenes Objekt",
         "Objeto fotografiado", "Oggetto fotografato", "Знятий об'єкт", "Снятый объект"),
        ("a31", "Apareil d'acquisition", "Capture Device", "Aufnahmegerät",
         "Dispositivo de captura", "Dispositivo di acquisizione", "Пристрій зйомки",
         "Устройство съёмки"),
        ("a32", "Modèle", "Model", "Modell", "Modelo", "Modello", "Модель", "Модель"),
        ("a33", "Filtre", "Filter", "Filter", "Filtro", "Filtro", "Фільтр", "Фильтр"),
        # The page of the camera settings; the device list names the camera "DSLR" in every
        # language but French.
        ("a34", "APN", "DSLR", "DSLR", "DSLR", "DSLR", "DSLR", "DSLR"),
        ("a35", "Logiciel d'acquisition", "Capture Software", "Aufnahmesoftware",
         "Software de captura", "Software di acquisizione", "Програма зйомки",
         "Программа съёмки"),
        ("a36", "NB img/s", "Frames/s", "Bilder/s", "Imágenes/s", "Fotogrammi/s", "Кадрів/с",
         "Кадров/с"),
        ("a37", "Nombres de Poses", "Number of Lights", "Anzahl Lights", "Número de lights",
         "Numero di light", "Кількість кадрів", "Количество кадров"),
        ("a38", "Nombres de Flat", "Number of Flats", "Anzahl Flats", "Número de flats",
         "Numero di flat", "Кількість флетів", "Количество флэтов"),
        ("a39", "Nombres de Dark", "Number of Darks", "Anzahl Darks", "Número de darks",
         "Numero di dark", "Кількість дарків", "Количество дарков"),
        ("a40", "Luminosité", "Brightness", "Helligkeit", "Brillo", "Luminosità", "Яскравість",
         "Яркость"),
        ("a41", "Contraste", "Contrast", "Kontrast", "Contraste", "Contrasto", "Контраст",
         "Контраст"),
        ("a42", "Gamma", "Gamma", "Gamma", "Gamma", "Gamma", "Гамма", "Гамма"),
        ("a43", "Gain", "Gain", "Gain", "Ganancia", "Guadagno", "Підсилення", "Усиление"),
        ("a44", "Saturation", "Saturation", "Sättigung", "Saturación", "Saturazione",
         "Насиченість", "Насыщенность"),
        ("a45", "Vitesse Obtu", "Shutter Speed", "Verschlusszeit", "Velocidad de obturación",
         "Tempo di otturazione", "Витримка", "Выдержка"),
        ("a46", "Logiciel de traitement", "Processing Software", "Bearbeitungssoftware",
         "Software de procesado", "Software di elaborazione", "Програма обробки",
         "Программа обработки"),
        ("a47", "Sensibilité ISO", "ISO Sensitivity", "ISO-Empfindlichkeit", "Sensibilidad ISO",
         "Sensibilità ISO", "Чутливість ISO", "Чувствительность ISO"),
        ("a48", "Temps de pose", "Exposure Time", "Belichtungszeit", "Tiempo de exposición",
         "Tempo di posa", "Час експозиції", "Время экспозиции"),
        ("a49", "Température du capteur", "Sensor Temperature", "Sensortemperatur",
         "Temperatura del sensor", "Temperatura del sensore", "Температура матриці",
         "Температура матрицы"),
        # Column titles of the filter table of the CCD page.
        ("a50", "Durée unitaire", "Sub Length", "Einzelbelichtung", "Duración por toma",
         "Durata singola posa", "Тривалість кадру", "Длительность кадра"),
        ("a51", "NB. Poses", "No. of Subs", "Anz. Belichtungen", "N.º de tomas", "N. pose",
         "К-сть кадрів", "Кол-во кадров"),
        ("a52", "Luminance", "Luminance", "Luminanz", "Luminancia", "Luminanza", "Люмінанс",
         "Люминанс"),
        ("a56", "Offset", "Offset", "Offset", "Offset", "Offset", "Зміщення", "Смещение"),
        ("a57", "Dark", "Dark", "Dark", "Dark", "Dark", "Дарк", "Дарк"),
        ("a58", "Flat", "Flat", "Flat", "Flat", "Flat", "Флет", "Флэт"),
        ("a59", "Instrument", "Instrument", "Instrument", "Instrumento", "Strumento",
         "Інструмент", "Инструмент"),
        ("a60", "Objet observé", "Observed Object", "Beobachtetes Objekt", "Objeto observado",
         "Oggetto osservato", "Об'єкт спостереження", "Объект наблюдения"),
        ("a61", "Commentaires/Remarques", "Comments/Notes", "Kommentare/Anmerkungen",
         "Comentarios/Notas", "Commenti/Note", "Коментарі/Примітки", "Комментарии/Примечания"),
        ("a62", "Ajouter une Ville", "Add a City", "Ort hinzufügen", "Añadir una ciudad",
         "Aggiungi una città", "Додати місто", "Добавить город"),
        ("a63", "Importation de données", "Data Import", "Datenimport", "Importación de datos",
         "Importazione dati", "Імпорт даних", "Импорт данных"),
        ("a64", "Importation depuis Noctilane", "Import from Noctilane", "Import aus Noctilane",
         "Importación desde Noctilane", "Importazione da Noctilane", "Імпорт з Noctilane",
         "Импорт из Noctilane"),
        ("a65", "Monture", "Mount", "Montierung", "Montura", "Montatura", "Монтування",
         "Монтировка"),
        ("a66", "Magnitude", "Magnitude", "Helligkeit (mag)", "Magnitud", "Magnitudine",
         "Зоряна величина", "Звёздная величина"),
        ("a67", "Dimensions", "Size", "Ausdehnung", "Tamaño", "Dimensioni", "Розміри",
         "Размеры"),
        ("a68", "Logiciel de pretraitement", "Pre-processing Software",
         "Vorverarbeitungssoftware", "Software de preprocesado", "Software di pre-elaborazione",
         "Програма попередньої обробки", "Программа предобработки"),
        ("a69", "Modèles", "Templates", "Vorlagen", "Plantillas", "Modelli", "Шаблони",
         "Шаблоны"),
        ("a70", "Creer", "Create", "Erstellen", "Crear", "Crea", "Створити", "Создать"),
        ("a71", "Charger", "Load", "Laden", "Cargar", "Carica", "Завантажити", "Загрузить"),
        ("a72", "Importer Objet Ciel Profond", "Import Deep-Sky Object",
         "Deep-Sky-Objekt importieren", "Importar objeto de cielo profundo",
         "Importa oggetto del cielo profondo", "Імпортувати об'єкт глибокого космосу",
         "Импортировать объект глубокого космоса"),
        ("a74", "Créer le Modèle", "Create Template", "Vorlage erstellen", "Crear plantilla",
         "Crea modello", "Створити шаблон", "Создать шаблон"),
        ("a75", "Nom du CROA Modèle", "Template Name", "Name der Vorlage",
         "Nombre de la plantilla", "Nome del modello", "Назва шаблону", "Название шаблона"),
        ("a76", "Recherche", "Search", "Suche", "Búsqueda", "Ricerca", "Пошук", "Поиск"),
        ("a77", "par", "by", "nach", "por", "per", "за", "по"),
        ("a78", "OK", "OK", "OK", "Aceptar", "OK", "OK", "OK"),
        ("a79", "Annuler la recherche", "Clear Search", "Suche aufheben", "Cancelar búsqueda",
         "Annulla ricerca", "Скасувати пошук", "Сбросить поиск"),
        ("a80", "Nombre d'enregistrements trouvés", "Reports found", "Gefundene Berichte",
         "Informes encontrados", "Resoconti trovati", "Знайдено звітів", "Найдено отчётов"),
        ("a81", "Heure actuelle", "Current time", "Aktuelle Uhrzeit", "Hora actual",
         "Ora attuale", "Поточний час", "Текущее время"),
        ("a82", "Date actuelle", "Today's date", "Heutiges Datum", "Fecha de hoy",
         "Data odierna", "Сьогоднішня дата", "Сегодняшняя дата"),
        ("a83", "Lien vers photo/dessin", "Link to photo/drawing", "Link zu Foto/Zeichnung",
         "Enlace a foto/dibujo", "Collegamento a foto/disegno", "Посилання на фото/малюнок",
         "Ссылка на фото/рисунок"),
        ("a84", "Fichier", "File", "Datei", "Archivo", "File", "Файл", "Файл"),
        ("a85", "Options conditions d'observation", "Observing Condition Options",
         "Optionen der Beobachtungsbedingungen", "Opciones de condiciones de observación",
         "Opzioni delle condizioni osservative", "Параметри умов спостереження",
         "Параметры условий наблюдения"),
        ("a86", "Echelle", "Scale", "Skala", "Escala", "Scala", "Шкала", "Шкала"),
        ("a87", "Cliquer ici pour voir la définition de l'echelle",
         "Click here to see the definition of the scale",
         "Hier klicken, um die Definition der Skala zu sehen",
         "Haga clic aquí para ver la definición de la escala",
         "Fare clic qui per vedere la definizione della scala",
         "Натисніть тут, щоб переглянути опис шкали",
         "Щёлкните здесь, чтобы посмотреть описание шкалы"),
        ("a88", "Dupliquer la sélection", "Duplicate Selection", "Auswahl duplizieren",
         "Duplicar la selección", "Duplica la selezione", "Дублювати вибране",
         "Дублировать выбранное"),
        ("a89", "Nombre d'enregistrements total", "Total reports", "Berichte insgesamt",
         "Total de informes", "Resoconti totali", "Усього звітів", "Всего отчётов"),
    ]),
    ("buttons", [
        ("b1", "Imprimer", "Print", "Drucken", "Imprimir", "Stampa", "Друк", "Печать"),
        ("b2", "Exporter en fichier *.txt", "Export to a *.txt file", "Als *.txt-Datei exportieren",
         "Exportar a archivo *.txt", "Esporta in file *.txt", "Експорт у файл *.txt",
         "Экспорт в файл *.txt"),
        ("b3", "Importer", "Import", "Importieren", "Importar", "Importa", "Імпортувати",
         "Импортировать"),
        ("b4", "Ajouter la Ville", "Add City", "Ort hinzufügen", "Añadir ciudad",
         "Aggiungi città", "Додати місто", "Добавить город"),
        ("b5", "Nom de la ville", "City name", "Name des Ortes", "Nombre de la ciudad",
         "Nome della città", "Назва міста", "Название города"),
        ("b6", "Copier le CROA vers le presse-papier", "Copy Report to Clipboard",
         "Bericht in die Zwischenablage kopieren", "Copiar el informe al portapapeles",
         "Copia il resoconto negli appunti", "Копіювати звіт у буфер обміну",
         "Копировать отчёт в буфер обмена"),
    ]),
]

KEY_COUNT = 100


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
    if len(keys) != KEY_COUNT:
        raise SystemExit(f"{len(keys)} keys, expected {KEY_COUNT}")


def FileBytes(lang):
    index = LANGUAGES.index(lang)
    lines = [f"; Pellary - {TITLES[lang]}"]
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
        path = os.path.join(out, f"language_cr_{lang}.ini")
        with open(path, "wb") as f:
            f.write(FileBytes(lang))
        print(path)


if __name__ == "__main__":
    main()
