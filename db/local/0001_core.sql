-- The installation's local file: settings, key row, postal codes, templates and name days.
-- Yes/no columns hold -1 or 0 (or 1 from older writers); the accessor reads any non-zero as -1.

CREATE TABLE Ustawienia (
  id                     INTEGER,
  czy_kolorowac_liste    INTEGER,
  kolor_listy            TEXT,
  haslo                  TEXT,
  Przypomnienia          INTEGER,
  ile_dni                INTEGER,
  Port_SMTP              INTEGER,
  e_mail                 TEXT,
  User_Name              TEXT,
  Password_SMTP          TEXT,
  Host                   TEXT,
  Laduj_slowniki         INTEGER,
  sprawdzaj_aktualizacje INTEGER,
  Wyswietlaj_reklamy     INTEGER
);

CREATE TABLE VORN_Key (
  id      INTEGER PRIMARY KEY,
  HEAD_ID INTEGER,
  NIP_ID  TEXT
);
INSERT INTO VORN_Key (id, HEAD_ID, NIP_ID) VALUES (1, NULL, NULL);

CREATE TABLE Kody_pocztowe (
  Kod    TEXT NOT NULL DEFAULT '',
  Miasto TEXT NOT NULL DEFAULT ''
);
CREATE INDEX ix_kody_pocztowe_kod ON Kody_pocztowe (Kod);
INSERT INTO Kody_pocztowe (Kod, Miasto) VALUES
  ('00-001', 'Warszawa'),
  ('30-001', 'Kraków'),
  ('50-001', 'Wrocław'),
  ('60-001', 'Poznań'),
  ('80-001', 'Gdańsk'),
  ('90-001', 'Łódź'),
  ('33-300', 'Nowy Sącz'),
  ('34-400', 'Nowy Targ'),
  ('37-700', 'Przemyśl'),
  ('86-300', 'Grudziądz'),
  ('62-045', 'Pniewy'),
  ('62-045', 'Psarskie');

CREATE TABLE Szablony (
  id          INTEGER PRIMARY KEY AUTOINCREMENT,
  Nazwa_pliku TEXT NOT NULL DEFAULT '',
  Opis        TEXT NOT NULL DEFAULT ''
);

-- One row for every day of the year, 29 February included; the key is "-MM-DD".
CREATE TABLE Imieniny (
  Data          TEXT PRIMARY KEY,
  Kogo_Imieniny TEXT NOT NULL DEFAULT '',
  Urudzeni      TEXT
);
WITH RECURSIVE d(day) AS (
  SELECT date('2024-01-01')
  UNION ALL
  SELECT date(day, '+1 day') FROM d WHERE day < '2024-12-31'
)
INSERT INTO Imieniny (Data, Kogo_Imieniny, Urudzeni)
SELECT substr(day, 5), '', NULL FROM d;
