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

from language_files import LANGUAGES, WriteFiles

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
    # Our own messages, which no window caption holds; "%1", "%2", "%3" stand for what each
    # names (a value, a field's label, a width, a file).
    ("messages", [
        ("e1", "« %1 » est trop long pour le champ « %2 » : %3 caractères au plus.",
         "\"%1\" is too long for the field \"%2\": %3 characters at most.",
         "„%1“ ist zu lang für das Feld „%2“: höchstens %3 Zeichen.",
         "«%1» es demasiado largo para el campo «%2»: %3 caracteres como máximo.",
         "«%1» è troppo lungo per il campo «%2»: al massimo %3 caratteri.",
         "Значення «%1» задовге для поля «%2»: не більше %3 символів.",
         "Значение «%1» слишком длинное для поля «%2»: не более %3 символов."),
        ("e2", "Le caractère \";\" et les retours à la ligne ne sont pas admis : « %1 ».",
         "The character \";\" and line breaks are not allowed: \"%1\".",
         "Das Zeichen „;“ und Zeilenumbrüche sind nicht erlaubt: „%1“.",
         "No se admiten el carácter \";\" ni los saltos de línea: «%1».",
         "Il carattere \";\" e gli a capo non sono ammessi: «%1».",
         "Символ \";\" і розриви рядків не допускаються: «%1».",
         "Символ \";\" и переводы строки не допускаются: «%1»."),
        ("e3", "Le nom du modèle doit être un simple nom de fichier : « %1 ».",
         "The template name must be a plain file name: \"%1\".",
         "Der Vorlagenname muss ein einfacher Dateiname sein: „%1“.",
         "El nombre de la plantilla debe ser un simple nombre de archivo: «%1».",
         "Il nome del modello deve essere un semplice nome di file: «%1».",
         "Назва шаблону має бути простою назвою файлу: «%1».",
         "Имя шаблона должно быть простым именем файла: «%1»."),
        ("e4", "Le fichier %1 est introuvable : lancez Pellary depuis Noctilane pour l'écrire.",
         "The file %1 cannot be found: start Pellary from Noctilane to write it.",
         "Die Datei %1 wurde nicht gefunden: Starten Sie Pellary aus Noctilane, um sie zu "
         "schreiben.",
         "No se encuentra el archivo %1: inicie Pellary desde Noctilane para escribirlo.",
         "Il file %1 non è stato trovato: avviare Pellary da Noctilane per scriverlo.",
         "Файл %1 не знайдено: запустіть Pellary з Noctilane, щоб його записати.",
         "Файл %1 не найден: запустите Pellary из Noctilane, чтобы записать его."),
        ("e5", "Le champ '%1' doit avoir une valeur.", "The field '%1' must have a value.",
         "Das Feld „%1“ muss einen Wert haben.", "El campo «%1» debe tener un valor.",
         "Il campo «%1» deve avere un valore.", "Поле «%1» повинно мати значення.",
         "Поле «%1» должно иметь значение."),
        ("e6", "Le nom de la ville ne peut contenir ni \";\" ni retour à la ligne.",
         "The city name may contain neither \";\" nor a line break.",
         "Der Ortsname darf weder „;“ noch einen Zeilenumbruch enthalten.",
         "El nombre de la ciudad no puede contener \";\" ni saltos de línea.",
         "Il nome della città non può contenere né \";\" né a capo.",
         "Назва міста не може містити ні \";\", ні розриву рядка.",
         "Название города не может содержать ни \";\", ни перевода строки."),
        ("e7", "Le nom de la ville contient un caractère que la liste des villes ne peut pas "
         "enregistrer.",
         "The city name contains a character that the city list cannot store.",
         "Der Ortsname enthält ein Zeichen, das die Ortsliste nicht speichern kann.",
         "El nombre de la ciudad contiene un carácter que la lista de ciudades no puede guardar.",
         "Il nome della città contiene un carattere che l'elenco delle città non può registrare.",
         "Назва міста містить символ, який список міст не може зберегти.",
         "Название города содержит символ, который список городов не может сохранить."),
        ("e8", "Les hémisphères ne peuvent contenir ni \";\" ni retour à la ligne.",
         "The hemispheres may contain neither \";\" nor a line break.",
         "Die Hemisphären dürfen weder „;“ noch einen Zeilenumbruch enthalten.",
         "Los hemisferios no pueden contener \";\" ni saltos de línea.",
         "Gli emisferi non possono contenere né \";\" né a capo.",
         "Півкулі не можуть містити ні \";\", ні розриву рядка.",
         "Полушария не могут содержать ни \";\", ни перевода строки."),
        ("e9", "Les degrés (0 à 90 en latitude, 0 à 180 en longitude), les minutes et les "
         "secondes (0 à 59) de la ville sont hors limites.",
         "The city's degrees (0 to 90 in latitude, 0 to 180 in longitude), minutes and seconds "
         "(0 to 59) are out of range.",
         "Die Grad (0 bis 90 in der Breite, 0 bis 180 in der Länge), Minuten und Sekunden "
         "(0 bis 59) des Ortes liegen außerhalb der Grenzen.",
         "Los grados (0 a 90 en latitud, 0 a 180 en longitud), los minutos y los segundos "
         "(0 a 59) de la ciudad están fuera de los límites.",
         "I gradi (da 0 a 90 in latitudine, da 0 a 180 in longitudine), i minuti e i secondi "
         "(da 0 a 59) della città sono fuori dai limiti.",
         "Градуси (від 0 до 90 за широтою, від 0 до 180 за довготою), хвилини та секунди "
         "(від 0 до 59) міста виходять за межі.",
         "Градусы (от 0 до 90 по широте, от 0 до 180 по долготе), минуты и секунды "
         "(от 0 до 59) города выходят за пределы."),
        ("e10", "La ville n° %1 de la liste des villes est mal décrite : latitude et longitude "
         "restent inchangées.",
         "City no. %1 of the city list is malformed: latitude and longitude stay unchanged.",
         "Der Ort Nr. %1 der Ortsliste ist fehlerhaft: Breite und Länge bleiben unverändert.",
         "La ciudad n.º %1 de la lista de ciudades está mal descrita: la latitud y la longitud "
         "no cambian.",
         "La città n. %1 dell'elenco delle città è descritta male: latitudine e longitudine "
         "restano invariate.",
         "Місто № %1 у списку міст описане неправильно: широта і довгота залишаються без змін.",
         "Город № %1 в списке городов описан неверно: широта и долгота остаются без изменений."),
        ("e11", "Quitter Pellary sans enregistrer les modifications ? "
         "(Non : Pellary reste ouvert avec toutes les modifications.)",
         "Quit Pellary without saving the changes? "
         "(No: Pellary stays open with all the changes.)",
         "Pellary beenden, ohne die Änderungen zu speichern? "
         "(Nein: Pellary bleibt mit allen Änderungen geöffnet.)",
         "¿Salir de Pellary sin guardar los cambios? "
         "(No: Pellary sigue abierto con todos los cambios.)",
         "Uscire da Pellary senza salvare le modifiche? "
         "(No: Pellary resta aperto con tutte le modifiche.)",
         "Вийти з Pellary без збереження змін? "
         "(Ні: Pellary залишається відкритим з усіма змінами.)",
         "Выйти из Pellary без сохранения изменений? "
         "(Нет: Pellary остаётся открытым со всеми изменениями.)"),
    ]),
]

# The hundred keys of the windows, then our own messages.
KEY_COUNT = 100 + 11


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "data", "LANG")
    WriteFiles("Pellary", TEXTS, KEY_COUNT, "language_cr_{}.ini", out)


if __name__ == "__main__":
    main()
