-- The demonstration head account with its one unit and the shared dictionaries, made on the first
-- scripts/run of an empty database. Every name, place and number is invented; the NIP numbers carry
-- valid check digits. The account's password is "demo" (the program replaces it by its hash at the
-- first login).
INSERT INTO Jednostki_Head (id, Head_ID, Nazwa, Adres, Kod, Miasto, NIP, e_mail, tel, Wojewodztwo, Data_rej, Haslo)
VALUES (1, 1, 'Urząd Gminy Jaśminowo', 'ul. Rumiankowa 2', '62-045', 'Jaśminowo', '526-000-12-46',
        'gmina@example.org', '61 000 00 00', 'WIELKOPOLSKIE', DATE_FORMAT(CURDATE(), '%Y-%m-%d'), 'demo');
INSERT INTO Jednostka_OSP (NIP_ID, HEAD_ID, Nazwa, Adres, Kod, Miasto, NIP, e_mail)
VALUES ('1234563218', 1, 'OSP Jaśminowo Dolne', 'ul. Strażacka 12', '62-045', 'Jaśminowo Dolne', '123-456-32-18',
        'osp@example.org');
INSERT INTO Rodzaje_straz (Rodzaj) VALUES ('Członek czynny'), ('Członek honorowy'), ('Członek wspierający'), ('MDP');
INSERT INTO Akcje_slowniki (Akcja) VALUES ('Pożar'), ('Miejscowe zagrożenie'), ('Alarm fałszywy'), ('Ćwiczenia');
-- The training kinds in the order of the training-level report's columns: a member's training keeps
-- its kind's position in this list.
INSERT INTO Szkolenia_Slowniki (Nazwa) VALUES ('Szkolenie podstawowe strażaków ratowników OSP'),
  ('Szkolenie podstawowe strażaków ratowników OSP - część II'), ('Szkolenie dowódców OSP'),
  ('Szkolenie naczelników OSP'), ('Szkolenie kierowców - operatorów pojazdów uprzywilejowanych'),
  ('Kwalifikowana pierwsza pomoc'), ('Szkolenie z zakresu ratownictwa technicznego'),
  ('Kierowanie ruchem drogowym'), ('Szkolenie z zakresu działań przeciwpowodziowych'),
  ('Współdziałanie z Lotniczym Pogotowiem Ratunkowym - część teoretyczna'),
  ('Współdziałanie z Lotniczym Pogotowiem Ratunkowym - część praktyczna'),
  ('Szkolenie z zakresu ochrony dróg oddechowych');
INSERT INTO Odznaczenia_Slowniki (Odznaczenie) VALUES ('Brązowy Medal Za Zasługi dla Pożarnictwa'),
  ('Srebrny Medal Za Zasługi dla Pożarnictwa'), ('Odznaka Strażak Wzorowy'), ('Odznaka Za Wysługę Lat');
