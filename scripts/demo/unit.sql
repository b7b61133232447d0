-- The demonstration unit's records: members with their sub-lists, equipment with fuel and repairs,
-- actions of the working year and the year before, competitions, the board, calendar notes and the
-- account's budget of the working year. Dates count from the day the file is loaded, so reminders,
-- the month's figures and today's note are alive whenever the demonstration starts. Every person,
-- place, vehicle and number is invented; PESEL and NIP numbers carry valid check digits.
SET NAMES utf8mb4 COLLATE utf8mb4_polish_ci;
SET @nip = '1234563218';
SET @head = 1;
SET @d = CURDATE();
SET @y = YEAR(@d);
SET @dzis = DATE_FORMAT(@d, '%Y-%m-%d');

-- ---- Members -------------------------------------------------------------------------------------
INSERT INTO Czlonkowie (NIP_ID, id, Nazwisko, Imie, Imie2, Imie_ojca, Rodzaj, Grupa, data_urodzenia,
  Miejsce_urodzenia, PESEL, Seria_dowod_od, Adres, Kod, Miasto, tel_kom, e_mail, Data_rozpoczecia_sluzby,
  Data_badania_lekarskie, Data_bad_przycholog, Przypominaj_bad_lekarskie, Przypominaj_bad_psycholog, Funkcja,
  Data_rej, Uwagi, Rok, Prawo_jazdy, ma_uprawnienia, D_uprawnienia, Nr_zaswiadczenia, Przypominaj_uprawnienia,
  NIP, tel_stac, Data_konca_sluzby)
VALUES
 (@nip, 101, 'Kowalczyk', 'Marek', 'Józef', 'Jan', 'Członek czynny', 'Mężczyzna', '1978-03-14', 'Jaśminowo',
  '78031441293', 'AXX 000101', 'ul. Strażacka 3', '62-045', 'Jaśminowo Dolne', '600 000 101', 'marek.k@example.org',
  '1996-05-04', DATE_FORMAT(@d + INTERVAL 200 DAY, '%Y-%m-%d'), '', 1, 0, 'Naczelnik',
  '2010-01-15', 'Dowódca sekcji, instruktor MDP', @y - 1, 'B, C', 1, DATE_FORMAT(@d + INTERVAL 400 DAY, '%Y-%m-%d'),
  'KPP/0101', 1, '', '', ''),
 (@nip, 102, 'Wiśniewska', 'Anna', '', 'Stefan', 'Członek czynny', 'Kobieta', '1985-07-02', 'Kaczeńcowo',
  '85070244967', 'AXX 000102', 'ul. Rumiankowa 8', '62-045', 'Jaśminowo Dolne', '600 000 102', 'anna.w@example.org',
  '2004-09-12', DATE_FORMAT(@d + INTERVAL 150 DAY, '%Y-%m-%d'), '', 1, 0, 'Sekretarz',
  '2010-01-15', '', @y - 1, 'B', 0, '', '', 0, '', '', ''),
 (@nip, 103, 'Zieliński', 'Tomasz', 'Piotr', 'Andrzej', 'Członek czynny', 'Mężczyzna', '1990-11-23', 'Jaśminowo',
  '90112348653', 'AXX 000103', 'ul. Łąkowa 15', '62-045', 'Jaśminowo Dolne', '600 000 103', 'tomasz.z@example.org',
  '2008-04-01', DATE_FORMAT(@d - INTERVAL 12 DAY, '%Y-%m-%d'), DATE_FORMAT(@d + INTERVAL 25 DAY, '%Y-%m-%d'), 1, 1,
  'Kierowca', '2010-01-15', 'Kierowca GBA', @y - 1, 'B, C, C+E', 1, DATE_FORMAT(@d + INTERVAL 90 DAY, '%Y-%m-%d'),
  'KPU/0103', 1, '', '', ''),
 (@nip, 104, 'Nowicka', 'Katarzyna', 'Maria', 'Tadeusz', 'Członek czynny', 'Kobieta', '1993-05-09', 'Rumiankowo',
  '93050952328', 'AXX 000104', 'ul. Makowa 4', '62-045', 'Jaśminowo Dolne', '600 000 104', 'kasia.n@example.org',
  '2011-06-20', DATE_FORMAT(@d + INTERVAL 18 DAY, '%Y-%m-%d'), '', 1, 0, 'Ratownik KPP',
  '2011-06-20', '', @y - 1, 'B', 0, '', '', 0, '', '', ''),
 (@nip, 105, 'Dąbrowski', 'Paweł', '', 'Zenon', 'Członek czynny', 'Mężczyzna', '1969-01-30', 'Jaśminowo',
  '69013056013', 'AXX 000105', 'ul. Strażacka 1', '62-045', 'Jaśminowo Dolne', '600 000 105', 'pawel.d@example.org',
  '1988-03-01', DATE_FORMAT(@d + INTERVAL 120 DAY, '%Y-%m-%d'), '', 0, 0, 'Prezes',
  '2010-01-15', '', @y - 1, 'B', 0, '', '', 0, '', '', ''),
 (@nip, 106, 'Lewandowski', 'Krzysztof', 'Adam', 'Roman', 'Członek czynny', 'Mężczyzna', '1982-09-17', 'Kaczeńcowo',
  '82091759793', 'AXX 000106', 'ul. Polna 22', '62-045', 'Kaczeńcowo', '600 000 106', 'krzysztof.l@example.org',
  '2000-02-14', DATE_FORMAT(@d + INTERVAL 260 DAY, '%Y-%m-%d'), '', 1, 0, 'Skarbnik',
  '2010-01-15', '', @y - 1, 'B', 0, '', '', 0, '', '', ''),
 (@nip, 107, 'Kamińska', 'Magdalena', '', 'Ryszard', 'Członek czynny', 'Kobieta', '1998-12-05', 'Jaśminowo',
  '98120563466', 'AXX 000107', 'ul. Słoneczna 6', '62-045', 'Jaśminowo Dolne', '600 000 107', 'magda.k@example.org',
  '2015-09-01', DATE_FORMAT(@d + INTERVAL 300 DAY, '%Y-%m-%d'), '', 1, 0, 'Strażak ratownik',
  '2015-09-01', '', @y - 1, 'B', 0, '', '', 0, '', '', ''),
 (@nip, 108, 'Szymański', 'Jakub', 'Michał', 'Marek', 'Członek czynny', 'Mężczyzna', '2001-04-21', 'Rumiankowo',
  '01242167151', 'AXX 000108', 'ul. Makowa 11', '62-045', 'Rumiankowo', '600 000 108', 'jakub.s@example.org',
  '2019-05-04', DATE_FORMAT(@d + INTERVAL 330 DAY, '%Y-%m-%d'), '', 1, 0, 'Strażak ratownik',
  DATE_FORMAT(@d - INTERVAL 40 DAY, '%Y-%m-%d'), '', @y, 'B', 0, '', '', 0, '', '', ''),
 (@nip, 109, 'Woźniak', 'Stanisław', '', 'Władysław', 'Członek honorowy', 'Mężczyzna', '1948-06-11', 'Jaśminowo',
  '48061170838', 'AXX 000109', 'ul. Lipowa 2', '62-045', 'Jaśminowo Dolne', '600 000 109', '',
  '1966-05-01', '', '', 0, 0, 'Członek honorowy', '2010-01-15', 'Były naczelnik jednostki', @y - 1, '', 0, '', '', 0, '', '', ''),
 (@nip, 110, 'Kaczmarek', 'Elżbieta', '', 'Henryk', 'Członek wspierający', 'Kobieta', '1960-02-28', 'Kaczeńcowo',
  '60022874500', 'AXX 000110', 'ul. Polna 5', '62-045', 'Kaczeńcowo', '600 000 110', 'ela.k@example.org',
  '2012-01-10', '', '', 0, 0, 'Członek wspierający', '2012-01-10', '', @y - 1, '', 0, '', '', 0, '', '', ''),
 (@nip, 111, 'Mazur', 'Filip', '', 'Grzegorz', 'MDP', 'Chłopiec', '2011-08-03', 'Jaśminowo',
  '11280378291', '', 'ul. Łąkowa 9', '62-045', 'Jaśminowo Dolne', '600 000 111', '',
  '2023-09-15', '', '', 0, 0, 'Młodzieżowa Drużyna Pożarnicza', '2023-09-15', '', @y - 1, '', 0, '', '', 0, '', '', ''),
 (@nip, 112, 'Krawczyk', 'Zuzanna', '', 'Dariusz', 'MDP', 'Dziewczyna', '2012-10-19', 'Rumiankowo',
  '12301981962', '', 'ul. Makowa 2', '62-045', 'Rumiankowo', '600 000 112', '',
  '2024-03-02', '', '', 0, 0, 'Młodzieżowa Drużyna Pożarnicza', '2024-03-02', '', @y - 1, '', 0, '', '', 0, '', '', ''),
 (@nip, 113, 'Grabowski', 'Antoni', '', 'Łukasz', 'MDP', 'Chłopiec', '2010-03-27', 'Jaśminowo',
  '10232785653', '', 'ul. Słoneczna 14', '62-045', 'Jaśminowo Dolne', '600 000 113', '',
  '2022-10-01', '', '', 0, 0, 'Młodzieżowa Drużyna Pożarnicza', '2022-10-01', '', @y - 1, '', 0, '', '', 0, '', '', ''),
 (@nip, 114, 'Pawlak', 'Julia', '', 'Rafał', 'MDP', 'Dziewczyna', '2013-01-15', 'Kaczeńcowo',
  '13211589325', '', 'ul. Polna 17', '62-045', 'Kaczeńcowo', '600 000 114', '',
  DATE_FORMAT(@d - INTERVAL 60 DAY, '%Y-%m-%d'), '', '', 0, 0, 'Młodzieżowa Drużyna Pożarnicza',
  DATE_FORMAT(@d - INTERVAL 60 DAY, '%Y-%m-%d'), '', @y, '', 0, '', '', 0, '', '', '');

INSERT INTO Czlonek_Szkolenia (NIP_ID, id_czlonek, Typ_szkolenia, id_typ_szkolenia, Data_szkolenia, Wynik, Data_rej, Uwagi, Rok)
SELECT @nip, t.m, s.Nazwa, (SELECT COUNT(*) FROM Szkolenia_Slowniki p WHERE p.id < s.id), t.data, t.wynik, t.data, '',
       LEFT(t.data, 4)
FROM (SELECT 101 AS m, 'Szkolenie podstawowe strażaków ratowników OSP' AS n, '1997-03-22' AS data, 'pozytywny' AS wynik
      UNION ALL SELECT 101, 'Szkolenie dowódców OSP', '2005-11-19', 'pozytywny'
      UNION ALL SELECT 101, 'Kwalifikowana pierwsza pomoc', DATE_FORMAT(@d - INTERVAL 400 DAY, '%Y-%m-%d'), 'pozytywny'
      UNION ALL SELECT 102, 'Szkolenie podstawowe strażaków ratowników OSP', '2006-04-08', 'pozytywny'
      UNION ALL SELECT 103, 'Szkolenie podstawowe strażaków ratowników OSP', '2009-03-14', 'pozytywny'
      UNION ALL SELECT 103, 'Szkolenie kierowców - operatorów pojazdów uprzywilejowanych', '2012-06-02', 'pozytywny'
      UNION ALL SELECT 104, 'Kwalifikowana pierwsza pomoc', DATE_FORMAT(@d - INTERVAL 90 DAY, '%Y-%m-%d'), 'pozytywny'
      UNION ALL SELECT 106, 'Szkolenie podstawowe strażaków ratowników OSP', '2001-05-12', 'pozytywny'
      UNION ALL SELECT 107, 'Szkolenie podstawowe strażaków ratowników OSP', '2016-04-16', 'pozytywny'
      UNION ALL SELECT 108, 'Szkolenie podstawowe strażaków ratowników OSP', DATE_FORMAT(@d - INTERVAL 150 DAY, '%Y-%m-%d'), 'pozytywny') t
JOIN Szkolenia_Slowniki s ON s.Nazwa = t.n;

INSERT INTO Czlonek_Odznaczenia (NIP_ID, id_czlonek, Typ_odznaczenia, Data_odznaczenia, Data_rej, Uwagi, Rok) VALUES
 (@nip, 101, 'SREBRNY MEDAL ZA ZASŁUGI DLA POŻARNICTWA', '2016-05-04', '2016-05-04', '', '2016'),
 (@nip, 101, 'ODZNAKA ZA WYSŁUGĘ LAT', '2016-05-04', '2016-05-04', '20 lat', '2016'),
 (@nip, 105, 'BRĄZOWY MEDAL ZA ZASŁUGI DLA POŻARNICTWA', '2008-05-04', '2008-05-04', '', '2008'),
 (@nip, 109, 'SREBRNY MEDAL ZA ZASŁUGI DLA POŻARNICTWA', '1998-05-04', '1998-05-04', '', '1998'),
 (@nip, 111, 'ODZNAKA STRAŻAK WZOROWY', DATE_FORMAT(@d - INTERVAL 200 DAY, '%Y-%m-%d'),
  DATE_FORMAT(@d - INTERVAL 200 DAY, '%Y-%m-%d'), 'MDP', YEAR(@d - INTERVAL 200 DAY));

-- Dues of the working year for the members who pay them, and of the year before for two.
INSERT INTO Czlonek_Skladki (NIP_ID, id_czlonek, Typ, Kwota, Data_skladki, Data_rej, Uwagi, Rok)
SELECT @nip, c.id, 'Składka członkowska', IF(c.Rodzaj = 'MDP', 12.00, 36.00),
       DATE_FORMAT(MAKEDATE(@y, 1) + INTERVAL FLOOR((DAYOFYEAR(@d) - 1) * (c.id - 100) / 16) DAY, '%Y-%m-%d'),
       DATE_FORMAT(MAKEDATE(@y, 1) + INTERVAL FLOOR((DAYOFYEAR(@d) - 1) * (c.id - 100) / 16) DAY, '%Y-%m-%d'),
       '', @y
FROM Czlonkowie c WHERE c.NIP_ID = @nip AND c.id <> 109;
INSERT INTO Czlonek_Skladki (NIP_ID, id_czlonek, Typ, Kwota, Data_skladki, Data_rej, Uwagi, Rok) VALUES
 (@nip, 101, 'Składka członkowska', 36.00, CONCAT(@y - 1, '-02-10'), CONCAT(@y - 1, '-02-10'), '', @y - 1),
 (@nip, 102, 'Składka członkowska', 36.00, CONCAT(@y - 1, '-02-12'), CONCAT(@y - 1, '-02-12'), '', @y - 1);

INSERT INTO Czlonek_Wyposazenie (NIP_ID, id_czlonek, Nazwa, Ilosc, Data_pobrania, Data_rej, Uwagi, Rok) VALUES
 (@nip, 101, 'Ubranie specjalne trzyczęściowe', 1, CONCAT(@y - 1, '-03-01'), CONCAT(@y - 1, '-03-01'), '', @y - 1),
 (@nip, 101, 'Hełm strażacki', 1, CONCAT(@y - 1, '-03-01'), CONCAT(@y - 1, '-03-01'), '', @y - 1),
 (@nip, 103, 'Buty strażackie skórzane', 1, CONCAT(@y, '-01-20'), CONCAT(@y, '-01-20'), 'rozmiar 44', @y),
 (@nip, 107, 'Rękawice specjalne', 2, CONCAT(@y, '-01-20'), CONCAT(@y, '-01-20'), '', @y);

-- ---- Equipment -----------------------------------------------------------------------------------
-- Typ 0 vehicles, 1 motor equipment, 2 other; a mounted item names its vehicle as "name - plate".
-- The fuel log stores an item's norms together, a blank idle-work norm as '0'.
INSERT INTO Sprzety (NIP_ID, id, Typ, Nazwa, Model, Nr_silnika, Nr_urzadzenia, Nr_rejestracyjny, ilosc, Data_rej,
  Data_produkcji, Stan, Przypominaj_przeglad, Przeglad_do, Norma_zuzycia, Uwagi, Rok, Rodzaj_paliwa, Samochod,
  Przypominaj_OC, OC_do, Rozruch_samochod, Urzadzenie_specjalne, Rozruch_sprzet, Czas_na_godz_sprzet, Praca_na_postoju,
  Stan_paliwa)
VALUES
 (@nip, 201, 0, 'GBA 2,5/16', 'Jelcz 005', 'SW680-0201', 'VIN XJ0000000000201', 'XJA 201A', 1, '2012-04-20',
  '2011-10-01', 'W użyciu', 1, DATE_FORMAT(@d + INTERVAL 12 DAY, '%Y-%m-%d'), '32,5', 'Samochód gaśniczy średni',
  @y - 1, 'Olej napędowy', '', 1, DATE_FORMAT(@d + INTERVAL 170 DAY, '%Y-%m-%d'), '0,5', '12', NULL, NULL, '3', 0),
 (@nip, 202, 0, 'GLBA', 'Ford Transit 350', 'FT350-0202', 'VIN XF0000000000202', 'XJA 202B', 1, '2019-06-11',
  '2019-01-15', 'W użyciu', 1, DATE_FORMAT(@d + INTERVAL 140 DAY, '%Y-%m-%d'), '14,2', 'Samochód ratowniczy lekki',
  @y - 1, 'Olej napędowy', '', 1, DATE_FORMAT(@d + INTERVAL 75 DAY, '%Y-%m-%d'), '0,3', '6', NULL, NULL, '2', 0),
 (@nip, 203, 1, 'Motopompa pływająca', 'Niagara-1', 'NG-0203', 'MP/0203', '', 1, '2015-05-04', '2014-11-01', 'W użyciu', 0, '', '', '', @y - 1, 'Benzyna', 'GBA 2,5/16 - XJA 201A', 0, '', NULL, NULL, '0,2', '2,5', '0', 0),
 (@nip, 204, 1, 'Piła spalinowa do drewna', 'PS-45', 'PS-0204', 'PS/0204', '', 1, '2018-03-10', '2017-12-01', 'W użyciu', 0, '', '', '', @y - 1, 'Benzyna', 'GLBA - XJA 202B', 0, '', NULL, NULL, '0,1', '1,2', '0', 0),
 (@nip, 205, 1, 'Agregat prądotwórczy 5 kW', 'AP-5', 'AP-0205', 'AP/0205', '', 1, '2020-02-01', '2019-09-01', 'W użyciu', 0, '', '', 'Wymiana gaźnika', @y - 1, 'Benzyna', '', 0, '', NULL, NULL, '0,2', '1,8', '0', 0),
 (@nip, 206, 2, 'Wąż tłoczny W-52', '', '', '', '', 12, '2012-04-20', '', 'W użyciu', 0, '', '', '',
  @y - 1, '', 'GBA 2,5/16 - XJA 201A', 0, '', NULL, NULL, NULL, NULL, NULL, NULL),
 (@nip, 207, 2, 'Aparat powietrzny nadciśnieniowy', 'AP-300', '', '', '', 4, '2016-08-30', '', 'W użyciu', 0, '', '', '', @y - 1, '', 'GBA 2,5/16 - XJA 201A', 0, '', NULL, NULL, NULL, NULL, NULL, NULL),
 (@nip, 208, 2, 'Torba medyczna R1', '', '', '', '', 1, '2019-06-11', '', 'W użyciu', 0, '', '', '',
  @y - 1, '', 'GLBA - XJA 202B', 0, '', NULL, NULL, NULL, NULL, NULL, NULL);

INSERT INTO Sprzety_Tankowania (NIP_ID, id_sprzet, Data, Nr_faktury, Kto_pobral, Ilosc, rok) VALUES
 (@nip, 201, DATE_FORMAT(@d - INTERVAL 150 DAY, '%Y-%m-%d'), 'FV/0150', 'Zieliński Tomasz', 120, YEAR(@d - INTERVAL 150 DAY)),
 (@nip, 201, DATE_FORMAT(@d - INTERVAL 75 DAY, '%Y-%m-%d'), 'FV/0075', 'Zieliński Tomasz', 95.5, YEAR(@d - INTERVAL 75 DAY)),
 (@nip, 201, DATE_FORMAT(@d - INTERVAL 8 DAY, '%Y-%m-%d'), 'FV/0008', 'Kowalczyk Marek', 80, YEAR(@d - INTERVAL 8 DAY)),
 (@nip, 202, DATE_FORMAT(@d - INTERVAL 60 DAY, '%Y-%m-%d'), 'FV/0060', 'Szymański Jakub', 55, YEAR(@d - INTERVAL 60 DAY)),
 (@nip, 202, DATE_FORMAT(@d - INTERVAL 5 DAY, '%Y-%m-%d'), 'FV/0005', 'Zieliński Tomasz', 48.3, YEAR(@d - INTERVAL 5 DAY)),
 (@nip, 203, DATE_FORMAT(@d - INTERVAL 30 DAY, '%Y-%m-%d'), 'FV/0030', 'Kowalczyk Marek', 10, YEAR(@d - INTERVAL 30 DAY));

-- A settlement of the heavy vehicle: 180 km at 32.5 l, 6 starts at 0.5 l, 2.5 h of the pump at 12 l
-- and 1 h at a standstill at 3 l.
INSERT INTO Sprzety_rozliczenia (NIP_ID, id_sprzet, typ, Data, Ilosc_km, Ilosc_rozruchow, Czas_pracy, Czas_postoju, Suma, Rok) VALUES
 (@nip, 201, 0, DATE_FORMAT(@d - INTERVAL 20 DAY, '%Y-%m-%d'), 180, 6, 2.5, 1, 94.5, YEAR(@d - INTERVAL 20 DAY)),
 (@nip, 202, 0, DATE_FORMAT(@d - INTERVAL 20 DAY, '%Y-%m-%d'), 220, 4, 0, 0.5, 33.64, YEAR(@d - INTERVAL 20 DAY));
UPDATE Sprzety s SET Stan_paliwa =
  (SELECT COALESCE(SUM(t.Ilosc), 0) FROM Sprzety_Tankowania t WHERE t.NIP_ID = s.NIP_ID AND t.id_sprzet = s.id) -
  (SELECT COALESCE(SUM(r.Suma), 0) FROM Sprzety_rozliczenia r WHERE r.NIP_ID = s.NIP_ID AND r.id_sprzet = s.id)
WHERE s.NIP_ID = @nip AND s.Typ IN (0, 1);

INSERT INTO Sprzety_szcz (NIP_ID, id_sprzet, Data_rej, Rodzaj, Koszt, Czy_gwarancja, Data_gwarancji, Notatka, Rok) VALUES
 (@nip, 202, DATE_FORMAT(@d - INTERVAL 45 DAY, '%Y-%m-%d'), 'Naprawa', 860.00, 1,
  DATE_FORMAT(@d + INTERVAL 320 DAY, '%Y-%m-%d'), 'Wymiana klocków i tarcz hamulcowych przodu', YEAR(@d - INTERVAL 45 DAY)),
 (@nip, 201, DATE_FORMAT(@d - INTERVAL 210 DAY, '%Y-%m-%d'), 'Przegląd', 1450.00, 0, '',
  'Przegląd autopompy i wymiana uszczelnień', YEAR(@d - INTERVAL 210 DAY)),
 (@nip, 205, DATE_FORMAT(@d - INTERVAL 3 DAY, '%Y-%m-%d'), 'Naprawa', 320.50, 0, '',
  'Gaźnik do wymiany, agregat w warsztacie', YEAR(@d - INTERVAL 3 DAY));

-- ---- Actions -------------------------------------------------------------------------------------
-- Twelve over the working year (spread from its first day to today, the last ones in this month)
-- and eight in the year before; each with its crew and vehicles.
CREATE TEMPORARY TABLE demo_akcje (
  id INT PRIMARY KEY, wyjazd DATE, godz TIME, minut INT, rodzaj VARCHAR(150), lokalizacja VARCHAR(250),
  miasto VARCHAR(100), adres VARCHAR(255), dowodca VARCHAR(150));
INSERT INTO demo_akcje (id, wyjazd, godz, minut, rodzaj, lokalizacja, miasto, adres, dowodca)
SELECT a.id,
       IF(a.rok = 0, @d - INTERVAL FLOOR((DAYOFYEAR(@d) - 1) * a.n / 1000) DAY, MAKEDATE(@y - 1, a.n)),
       a.godz, a.minut, a.rodzaj, a.lokalizacja, a.miasto, a.adres, a.dowodca
FROM (SELECT 301 AS id, 0 AS rok, 950 AS n, '06:40:00' AS godz, 95 AS minut, 'Pożar' AS rodzaj,
             'Pożar traw przy drodze gminnej' AS lokalizacja, 'Jaśminowo Dolne' AS miasto,
             'Droga gminna za ul. Polną' AS adres, 'Kowalczyk Marek' AS dowodca
      UNION ALL SELECT 302, 0, 880, '14:15:00', 130, 'Pożar', 'Pożar stodoły', 'Kaczeńcowo', 'ul. Polna 40', 'Kowalczyk Marek'
      UNION ALL SELECT 303, 0, 800, '09:05:00', 60, 'Miejscowe zagrożenie', 'Powalone drzewo na jezdni', 'Rumiankowo', 'ul. Makowa', 'Zieliński Tomasz'
      UNION ALL SELECT 304, 0, 720, '17:50:00', 75, 'Miejscowe zagrożenie', 'Wypompowanie wody z piwnicy', 'Jaśminowo Dolne', 'ul. Łąkowa 15', 'Kowalczyk Marek'
      UNION ALL SELECT 305, 0, 640, '22:30:00', 45, 'Alarm fałszywy', 'Zadziałanie czujki dymu w świetlicy', 'Jaśminowo Dolne', 'ul. Strażacka 12', 'Dąbrowski Paweł'
      UNION ALL SELECT 306, 0, 560, '10:00:00', 180, 'Ćwiczenia', 'Ćwiczenia gminne z ratownictwa technicznego', 'Jaśminowo', 'Plac ćwiczeń przy szkole', 'Kowalczyk Marek'
      UNION ALL SELECT 307, 0, 470, '13:20:00', 110, 'Miejscowe zagrożenie', 'Kolizja dwóch samochodów osobowych', 'Kaczeńcowo', 'Droga powiatowa km 4', 'Zieliński Tomasz'
      UNION ALL SELECT 308, 0, 380, '15:45:00', 240, 'Pożar', 'Pożar lasu', 'Rumiankowo', 'Leśnictwo Rumiankowo, oddział 12', 'Kowalczyk Marek'
      UNION ALL SELECT 309, 0, 260, '08:10:00', 50, 'Miejscowe zagrożenie', 'Usunięcie gniazda szerszeni', 'Jaśminowo Dolne', 'ul. Słoneczna 6', 'Lewandowski Krzysztof'
      UNION ALL SELECT 310, 0, 150, '19:25:00', 85, 'Pożar', 'Pożar sadzy w kominie', 'Kaczeńcowo', 'ul. Polna 5', 'Kowalczyk Marek'
      UNION ALL SELECT 311, 0, 40, '11:35:00', 70, 'Miejscowe zagrożenie', 'Plama oleju na jezdni', 'Jaśminowo Dolne', 'ul. Rumiankowa', 'Zieliński Tomasz'
      UNION ALL SELECT 312, 0, 0, '07:55:00', 55, 'Ćwiczenia', 'Ćwiczenia z pierwszej pomocy', 'Jaśminowo Dolne', 'Remiza OSP', 'Nowicka Katarzyna'
      UNION ALL SELECT 313, 1, 25, '12:00:00', 90, 'Pożar', 'Pożar śmietnika', 'Jaśminowo Dolne', 'ul. Lipowa', 'Kowalczyk Marek'
      UNION ALL SELECT 314, 1, 70, '16:40:00', 150, 'Miejscowe zagrożenie', 'Podtopienie drogi po roztopach', 'Rumiankowo', 'ul. Makowa', 'Zieliński Tomasz'
      UNION ALL SELECT 315, 1, 110, '09:30:00', 200, 'Pożar', 'Pożar traw na nieużytkach', 'Kaczeńcowo', 'Łąki za wsią', 'Kowalczyk Marek'
      UNION ALL SELECT 316, 1, 150, '10:00:00', 120, 'Ćwiczenia', 'Ćwiczenia powiatowe', 'Jaśminowo', 'Zalew gminny', 'Dąbrowski Paweł'
      UNION ALL SELECT 317, 1, 190, '18:05:00', 65, 'Miejscowe zagrożenie', 'Połamane konary po burzy', 'Jaśminowo Dolne', 'ul. Łąkowa', 'Lewandowski Krzysztof'
      UNION ALL SELECT 318, 1, 230, '03:15:00', 35, 'Alarm fałszywy', 'Dym z ogniska wzięty za pożar', 'Rumiankowo', 'ul. Słoneczna', 'Zieliński Tomasz'
      UNION ALL SELECT 319, 1, 280, '14:50:00', 100, 'Miejscowe zagrożenie', 'Zabezpieczenie lądowania śmigłowca LPR', 'Kaczeńcowo', 'Boisko szkolne', 'Kowalczyk Marek'
      UNION ALL SELECT 320, 1, 330, '20:10:00', 140, 'Pożar', 'Pożar samochodu osobowego', 'Jaśminowo', 'Parking przy ul. Rumiankowej', 'Kowalczyk Marek') a;

INSERT INTO Akcje (id, NIP_ID, Rok, Data_rej, Rodzaj_akcji, Nr_ewidencyjny_akcji, Lokalizacja, Miasto, Adres_zdarzenia,
  Data_wyjazdu, Godz_wyjazdu, Data_przyjazdu, Godz_przyjazdu, Dowodca, Suma_Godzin, Suma_Minut, Uczestnikow, Sprzetow, Uwagi)
SELECT a.id, @nip, YEAR(a.wyjazd), DATE_FORMAT(a.wyjazd, '%Y-%m-%d'), a.rodzaj, NULL, a.lokalizacja, UPPER(a.miasto),
       a.adres, DATE_FORMAT(a.wyjazd, '%Y-%m-%d'), TIME_FORMAT(a.godz, '%H:%i'),
       DATE_FORMAT(TIMESTAMP(a.wyjazd, a.godz) + INTERVAL a.minut MINUTE, '%Y-%m-%d'),
       TIME_FORMAT(TIMESTAMP(a.wyjazd, a.godz) + INTERVAL a.minut MINUTE, '%H:%i'),
       a.dowodca, a.minut DIV 60, a.minut MOD 60, 0, 0, NULL
FROM demo_akcje a;

-- Crews: the commander's core of three on every call, more on the larger ones. A crew row keeps no
-- duration of its own (the card never writes one); the reports take the call-out's.
CREATE TEMPORARY TABLE demo_zaloga (id_akcji INT, id_czlonek INT);
INSERT INTO demo_zaloga
SELECT a.id, c.id FROM demo_akcje a JOIN Czlonkowie c ON c.NIP_ID = @nip
WHERE c.id IN (101, 103, 108)
   OR (c.id IN (104, 106, 107) AND a.minut >= 90)
   OR (c.id = 102 AND a.rodzaj = 'Ćwiczenia')
   OR (c.id = 105 AND a.rodzaj = 'Pożar' AND a.minut >= 120);
INSERT INTO Akcje_czlonkowie (NIP_ID, id_akcji, id_czlonek, Nazwisko_Imie, Urodzony, Funkcja, Imie_ojca, Rok, Data_rej)
SELECT @nip, z.id_akcji, c.id, CONCAT(c.Nazwisko, ' ', c.Imie), c.data_urodzenia, c.Funkcja, COALESCE(c.Imie_ojca, ''),
       a.Rok, a.Data_rej
FROM demo_zaloga z JOIN Czlonkowie c ON c.NIP_ID = @nip AND c.id = z.id_czlonek
JOIN Akcje a ON a.NIP_ID = @nip AND a.id = z.id_akcji;

-- Vehicles: the heavy one to fires and drills, the light one to the rest, both to the long calls;
-- the pump goes with the flooded cellar and the saw with the fallen trees.
INSERT INTO Akcje_sprzety (NIP_ID, id_akcji, id_sprzet, Nazwa, Typ, Model, Nr_rejestracyjny, Rok, Data_rej)
SELECT @nip, a.id, s.id, s.Nazwa, IF(s.Typ = 0, 'Samochód', 'Sprzęt motorowy'), COALESCE(s.Model, ''),
       COALESCE(s.Nr_rejestracyjny, ''), a.Rok, a.Data_rej
FROM Akcje a JOIN demo_akcje d ON d.id = a.id JOIN Sprzety s ON s.NIP_ID = @nip
WHERE a.NIP_ID = @nip
  AND ((s.id = 201 AND (d.rodzaj IN ('Pożar', 'Ćwiczenia') OR d.minut >= 120))
    OR (s.id = 202 AND (d.rodzaj NOT IN ('Pożar', 'Ćwiczenia') OR d.minut >= 120))
    OR (s.id = 203 AND d.lokalizacja LIKE 'Wypompowanie%')
    OR (s.id = 204 AND (d.lokalizacja LIKE '%drzewo%' OR d.lokalizacja LIKE '%konary%')));

UPDATE Akcje a SET
  Uczestnikow = (SELECT COUNT(*) FROM Akcje_czlonkowie p WHERE p.NIP_ID = a.NIP_ID AND p.id_akcji = a.id),
  Sprzetow = (SELECT COUNT(*) FROM Akcje_sprzety p WHERE p.NIP_ID = a.NIP_ID AND p.id_akcji = a.id)
WHERE a.NIP_ID = @nip;
DROP TEMPORARY TABLE demo_zaloga;
DROP TEMPORARY TABLE demo_akcje;

-- ---- Competitions and the board ------------------------------------------------------------------
SET @zawody = @d - INTERVAL FLOOR((DAYOFYEAR(@d) - 1) * 0.45) DAY;
INSERT INTO Zawody (id, NIP_ID, Rok, Data_rej, Miasto_zawodow, Miejsce, Data_zawodow, Szczebel, Grupa, Czy_sztafeta,
  Czas_sztafeta, Czy_bojowe, Czas_bojowe, M, K, C, D, Uwagi, SUMA_czasow, P_karne) VALUES
 (401, @nip, @y, DATE_FORMAT(@zawody, '%Y-%m-%d'), 'Jaśminowo', '2', DATE_FORMAT(@zawody, '%Y-%m-%d'), 'Gminny',
  'Członek czynny', 1, 58.42, 1, 45.17, 0, 0, 0, 0, 'Gminne zawody sportowo-pożarnicze', 108.59, 5),
 (402, @nip, @y - 1, CONCAT(@y - 1, '-06-14'), 'Kaczeńcowo', '1', CONCAT(@y - 1, '-06-14'), 'Powiatowy', 'MDP', 1,
  62.10, 1, 51.33, 0, 0, 0, 0, 'Powiatowe zawody MDP', 113.43, 0);
INSERT INTO Zawody_czlonkowie (NIP_ID, ID_zaw, id_czlonek, Nazwisko_Imie, Urodzony, Data_rej, Rok)
SELECT @nip, z.id, c.id, CONCAT(c.Nazwisko, ' ', c.Imie), c.data_urodzenia, z.Data_rej, z.Rok
FROM Zawody z JOIN Czlonkowie c ON c.NIP_ID = @nip
WHERE z.NIP_ID = @nip
  AND ((z.id = 401 AND c.id IN (101, 103, 104, 106, 107, 108)) OR (z.id = 402 AND c.Rodzaj = 'MDP'));

-- The board as the page writes it: the previous board with its term, which the choice of the present
-- one closed (its board row deleted), then the present board with its open term. Each term keeps the
-- id of its own board.
INSERT INTO Zarzad (NIP_ID, Prezes, wcPrezes, Naczelnik, zaNaczelnik, Sekretarz, Skarbnik, Kronikarz, Gospodarz,
  Czlonek, Czlonek2, Czlonek_komisja1, Czlonek_komisja2, Przewodniczacy, zaPrzewodniczacy, Sekretarz2, Uwagi, Data_rej)
VALUES (@nip, 'Woźniak Stanisław', 'Dąbrowski Paweł', 'Kowalczyk Marek', 'Lewandowski Krzysztof', 'Wiśniewska Anna',
  'Kaczmarek Elżbieta', '', '', '', '', '', '', 'Mazur Grzegorz', '', '', 'Poprzednia kadencja', CONCAT(@y - 6, '-02-18'));
SET @stary = LAST_INSERT_ID();
INSERT INTO Zarzad_szcz (NIP_ID, id_zarzad, Prezes, wcPrezes, Naczelnik, zaNaczelnik, Sekretarz, Skarbnik, Kronikarz,
  Gospodarz, Czlonek, Czlonek2, Czlonek_komisja1, Czlonek_komisja2, Przewodniczacy, zaPrzewodniczacy, Sekretarz2, Uwagi,
  Data_od, Data_do, Data_rej)
SELECT NIP_ID, id, Prezes, wcPrezes, Naczelnik, zaNaczelnik, Sekretarz, Skarbnik, Kronikarz, Gospodarz, Czlonek, Czlonek2,
  Czlonek_komisja1, Czlonek_komisja2, Przewodniczacy, zaPrzewodniczacy, Sekretarz2, Uwagi, Data_rej, '---', Data_rej
FROM Zarzad WHERE NIP_ID = @nip AND id = @stary;
UPDATE Zarzad_szcz SET Data_do = CONCAT(@y - 1, '-02-20') WHERE NIP_ID = @nip AND id_zarzad = @stary;
DELETE FROM Zarzad WHERE NIP_ID = @nip;
INSERT INTO Zarzad (NIP_ID, Prezes, wcPrezes, Naczelnik, zaNaczelnik, Sekretarz, Skarbnik, Kronikarz, Gospodarz,
  Czlonek, Czlonek2, Czlonek_komisja1, Czlonek_komisja2, Przewodniczacy, zaPrzewodniczacy, Sekretarz2, Uwagi, Data_rej)
VALUES (@nip, 'Dąbrowski Paweł', 'Lewandowski Krzysztof', 'Kowalczyk Marek', 'Zieliński Tomasz', 'Wiśniewska Anna',
  'Lewandowski Krzysztof', 'Kamińska Magdalena', 'Szymański Jakub', 'Nowicka Katarzyna', '', 'Kaczmarek Elżbieta',
  'Woźniak Stanisław', 'Woźniak Stanisław', 'Kaczmarek Elżbieta', 'Mazur Grzegorz', 'Zarząd wybrany na walnym zebraniu',
  CONCAT(@y - 1, '-02-20'));
SET @zarzad = LAST_INSERT_ID();
INSERT INTO Zarzad_szcz (NIP_ID, id_zarzad, Prezes, wcPrezes, Naczelnik, zaNaczelnik, Sekretarz, Skarbnik, Kronikarz,
  Gospodarz, Czlonek, Czlonek2, Czlonek_komisja1, Czlonek_komisja2, Przewodniczacy, zaPrzewodniczacy, Sekretarz2, Uwagi,
  Data_od, Data_do, Data_rej)
SELECT NIP_ID, id, Prezes, wcPrezes, Naczelnik, zaNaczelnik, Sekretarz, Skarbnik, Kronikarz, Gospodarz, Czlonek, Czlonek2,
  Czlonek_komisja1, Czlonek_komisja2, Przewodniczacy, zaPrzewodniczacy, Sekretarz2, Uwagi, Data_rej, '---', Data_rej
FROM Zarzad WHERE NIP_ID = @nip AND id = @zarzad;

-- ---- Calendar ------------------------------------------------------------------------------------
-- The editor knows two priorities: 0 "Normalny" and 1 "Wysoki".
INSERT INTO Kalendarium (NIP_ID, Data, Notatka, Rok, Czy_przypominaj, Priorytet)
SELECT @nip, DATE_FORMAT(@d + INTERVAL n.dni DAY, '%Y-%m-%d'), n.notatka, YEAR(@d + INTERVAL n.dni DAY), n.przyp, n.prio
FROM (SELECT 0 AS dni, 'Zbiórka o 18:00: przegląd sprzętu przed zimą' AS notatka, 1 AS przyp, 1 AS prio
      UNION ALL SELECT 4, 'Dyżur w remizie - Szymański, Kamińska', 1, 1
      UNION ALL SELECT 11, 'Zebranie zarządu: plan szkoleń i budżet', 1, 1
      UNION ALL SELECT 25, 'Zajęcia MDP w szkole', 0, 0
      UNION ALL SELECT -6, 'Odbiór faktury za paliwo', 0, 1
      UNION ALL SELECT -30, 'Pokaz sprzętu dla przedszkola', 0, 0) n;

-- ---- The year archive ----------------------------------------------------------------------------
INSERT INTO Archiwa (Rok, NIP_ID)
SELECT r.rok, @nip FROM (SELECT @y - 1 AS rok UNION ALL SELECT @y) r
WHERE NOT EXISTS (SELECT 1 FROM Archiwa a WHERE a.NIP_ID = @nip AND a.Rok = r.rok);

-- ---- The account's budget of the working year ----------------------------------------------------
INSERT INTO Budzet_Firmy (id, Head_ID, Rok_budzet, Data_rej, Grupa, Opis_Grupa, PGrupa, Opis_PGrupa, Kwota)
SELECT 500 + ROW_NUMBER() OVER (ORDER BY p.Kod), @head, @y, CONCAT(@y, '-01-05'), g.Kod, g.Opis, p.Kod, p.Opis, k.kwota
FROM (SELECT 3030 AS kod, 18000.00 AS kwota UNION ALL SELECT 4210, 42000.00 UNION ALL SELECT 4260, 6500.00
      UNION ALL SELECT 4270, 15000.00 UNION ALL SELECT 4280, 4800.00 UNION ALL SELECT 4300, 7200.00
      UNION ALL SELECT 4430, 9600.00 UNION ALL SELECT 6060, 120000.00) k
JOIN Budzet_PGrupy p ON p.Kod = k.kod JOIN Budzet_grupy g ON g.Kod = p.id_grupy;

-- Entries as the entry window writes them: the net of one item, the quantity, the VAT of them all
-- (rounded to the grosz) and their gross; dates year first.
CREATE TEMPORARY TABLE demo_wydatki (nr INT PRIMARY KEY, pgrupa INT, dni INT, czlonek VARCHAR(200),
  przeznaczenie VARCHAR(200), sprzedawca VARCHAR(300), faktura VARCHAR(50), netto DECIMAL(14,2), vat INT,
  ilosc INT, jm VARCHAR(20), dotacja DECIMAL(14,2));
INSERT INTO demo_wydatki VALUES
 (1, 3030, 900, 'Kowalczyk Marek', 'Ekwiwalent za udział w działaniach - I kwartał',
  'Urząd Gminy Jaśminowo', 'LP/1/K1', 2150.00, 0, 1, 'usł.', 0),
 (2, 4210, 820, 'Zieliński Tomasz', 'Paliwo do samochodów', 'Stacja Paliw Rumiankowo, NIP 777-314-26-51',
  'FV/0150', 5.42, 23, 120, 'l', 0),
 (3, 4210, 600, '', 'Umundurowanie bojowe', 'Hurtownia Sprzętu Ratowniczego Kaczeńcowo, NIP 725-001-98-37',
  'FV/2/06', 2520.00, 23, 2, 'kpl.', 2000.00),
 (4, 4260, 700, '', 'Energia elektryczna remizy', 'Zakład Energetyczny Jaśminowo, NIP 987-123-45-04',
  'E/07', 812.20, 23, 1, 'usł.', 0),
 (5, 4270, 500, '', 'Naprawa autopompy GBA', 'Warsztat Mechaniczny Makowo, NIP 951-002-33-41', 'FV/33/R',
  1178.86, 23, 1, 'usł.', 0),
 (6, 4280, 400, 'Nowicka Katarzyna', 'Badania lekarskie strażaków', 'Przychodnia Jaśminowo',
  'M/12', 200.00, 0, 6, 'os.', 0),
 (7, 4430, 300, '', 'Ubezpieczenie OC pojazdów', 'Towarzystwo Ubezpieczeń Przykładowych', 'POL/2/OC', 1575.00, 0, 2,
  'szt.', 0),
 (8, 4210, 120, 'Zieliński Tomasz', 'Paliwo do samochodów', 'Stacja Paliw Rumiankowo, NIP 777-314-26-51',
  'FV/0075', 5.45, 23, 95, 'l', 0),
 (9, 6060, 60, '', 'Zakup zestawu hydraulicznego', 'Hurtownia Sprzętu Ratowniczego Kaczeńcowo, NIP 725-001-98-37',
  'FV/9/11', 48780.49, 23, 1, 'kpl.', 30000.00),
 (10, 4300, 10, '', 'Przegląd gaśnic i aparatów', 'Serwis Ppoż. Rumiankowo, NIP 777-314-26-51', 'FV/11/12',
  540.00, 23, 1, 'usł.', 0);
INSERT INTO Budzet_szcz (id, id_b, Nr_Ewidencji, Head_ID, Grupa, PGrupa, Rok_budzet, Data_rej, Data_sprzedazy,
  Data_platnosci, Jednostka, Czlonek, Przeznaczenie, Sprzedawca, Faktura, Netto, Vat, Ilosc, JM, Dotacja, Wart_VAT,
  Brutto, Skan, Data_wystawienia)
SELECT 600 + w.nr, f.id, w.nr, @head, f.Grupa, f.PGrupa, @y,
       DATE_FORMAT(w.dzien, '%Y-%m-%d'), DATE_FORMAT(w.dzien, '%Y-%m-%d'),
       DATE_FORMAT(w.dzien + INTERVAL 14 DAY, '%Y-%m-%d'), 'OSP Jaśminowo Dolne', w.czlonek, w.przeznaczenie,
       w.sprzedawca, w.faktura, w.netto, CAST(w.vat AS CHAR), w.ilosc, w.jm, w.dotacja,
       ROUND(w.ilosc * w.netto * w.vat / 100, 2), w.ilosc * w.netto + ROUND(w.ilosc * w.netto * w.vat / 100, 2), '',
       DATE_FORMAT(w.dzien, '%Y-%m-%d')
FROM (SELECT t.*, @d - INTERVAL FLOOR((DAYOFYEAR(@d) - 1) * t.dni / 1000) DAY AS dzien FROM demo_wydatki t) w
JOIN Budzet_Firmy f ON f.Head_ID = @head AND f.Rok_budzet = @y AND f.PGrupa = w.pgrupa;
DROP TEMPORARY TABLE demo_wydatki;
