-- The budget module: the classification it plans by (groups and subgroups, delivered with the
-- database), the plan lines of a head account's year and the spending entries booked against them.
-- Every statement of the module filters by the account (Head_ID) and, for a year's data, by Rok_budzet.

CREATE TABLE Budzet_grupy (
  Kod  INT          NOT NULL PRIMARY KEY,
  Opis VARCHAR(250) NOT NULL DEFAULT ''
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_polish_ci;

CREATE TABLE Budzet_PGrupy (
  id       INT AUTO_INCREMENT PRIMARY KEY,
  Kod      INT          NOT NULL,
  Opis     VARCHAR(250) NOT NULL DEFAULT '',
  id_grupy INT          NOT NULL,
  KEY ix_budzet_pgrupy_grupa_kod (id_grupy, Kod)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_polish_ci;

-- One plan line per subgroup of a year's plan.
CREATE TABLE Budzet_Firmy (
  id          INT PRIMARY KEY,
  Head_ID     INT           NOT NULL,
  Rok_budzet  INT           NOT NULL,
  Data_rej    VARCHAR(10)   NOT NULL DEFAULT '',
  Grupa       INT           NOT NULL,
  Opis_Grupa  VARCHAR(250)  NOT NULL DEFAULT '',
  PGrupa      INT           NOT NULL,
  Opis_PGrupa VARCHAR(250)  NOT NULL DEFAULT '',
  Kwota       DECIMAL(14,2) NOT NULL DEFAULT 0,
  KEY ix_budzet_firmy_head_rok_kody (Head_ID, Rok_budzet, Grupa, PGrupa)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_polish_ci;

-- One spending document booked against a plan line (id_b). Dates are texts in the layout of the
-- computer that saved them.
CREATE TABLE Budzet_szcz (
  id               INT PRIMARY KEY,
  id_b             INT           NOT NULL,
  Nr_Ewidencji     INT           NOT NULL,
  Head_ID          INT           NOT NULL,
  Grupa            INT           NOT NULL,
  PGrupa           INT           NOT NULL,
  Rok_budzet       INT           NOT NULL,
  Data_rej         VARCHAR(10)   NOT NULL DEFAULT '',
  Data_sprzedazy   VARCHAR(10)   NOT NULL DEFAULT '',
  Data_platnosci   VARCHAR(10)   NOT NULL DEFAULT '',
  Jednostka        VARCHAR(300)  NOT NULL DEFAULT '',
  Czlonek          VARCHAR(200)  NOT NULL DEFAULT '',
  Przeznaczenie    VARCHAR(200)  NOT NULL DEFAULT '',
  Sprzedawca       VARCHAR(300)  NOT NULL DEFAULT '',
  Faktura          VARCHAR(50)   NOT NULL DEFAULT '',
  Netto            DECIMAL(14,2) NOT NULL DEFAULT 0,
  Vat              VARCHAR(10)   NOT NULL DEFAULT '',
  Ilosc            INT           NOT NULL DEFAULT 1,
  JM               VARCHAR(20)   NOT NULL DEFAULT '',
  Dotacja          DECIMAL(14,2) NOT NULL DEFAULT 0,
  Wart_VAT         DECIMAL(14,2) NOT NULL DEFAULT 0,
  Brutto           DECIMAL(14,2) NOT NULL DEFAULT 0,
  Skan             VARCHAR(1000) NOT NULL DEFAULT '',
  Data_wystawienia VARCHAR(10)   NOT NULL DEFAULT '',
  KEY ix_budzet_szcz_head_rok_kody (Head_ID, Rok_budzet, Grupa, PGrupa),
  KEY ix_budzet_szcz_head_rok_nr (Head_ID, Rok_budzet, Nr_Ewidencji),
  KEY ix_budzet_szcz_id_b (id_b),
  -- The suggestion lists of the entry form read the account's distinct purposes and vendors.
  KEY ix_budzet_szcz_head_przeznaczenie (Head_ID, Przeznaczenie),
  KEY ix_budzet_szcz_head_sprzedawca (Head_ID, Sprzedawca)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_polish_ci;

-- An extract of the public classification of expenditure (paragraphs), grouped by their first digit,
-- as a fire brigade's budget in a commune uses it.
INSERT INTO Budzet_grupy (Kod, Opis) VALUES
  (3, 'Świadczenia na rzecz osób fizycznych'),
  (4, 'Wydatki bieżące jednostek budżetowych'),
  (6, 'Wydatki majątkowe - inwestycje i zakupy inwestycyjne'),
  (8, 'Obsługa długu i rozliczenia z bankami');

INSERT INTO Budzet_PGrupy (Kod, Opis, id_grupy) VALUES
  (3020, 'Wydatki osobowe niezaliczone do wynagrodzeń', 3),
  (3030, 'Różne wydatki na rzecz osób fizycznych - ekwiwalent za udział w działaniach', 3),
  (3110, 'Świadczenia społeczne', 3),
  (4010, 'Wynagrodzenia osobowe pracowników', 4),
  (4040, 'Dodatkowe wynagrodzenie roczne', 4),
  (4110, 'Składki na ubezpieczenia społeczne', 4),
  (4120, 'Składki na Fundusz Pracy oraz Fundusz Solidarnościowy', 4),
  (4170, 'Wynagrodzenia bezosobowe - kierowcy i konserwatorzy sprzętu', 4),
  (4210, 'Zakup materiałów i wyposażenia - paliwo, części, umundurowanie', 4),
  (4220, 'Zakup środków żywności', 4),
  (4260, 'Zakup energii', 4),
  (4270, 'Zakup usług remontowych', 4),
  (4280, 'Zakup usług zdrowotnych - badania lekarskie strażaków', 4),
  (4300, 'Zakup usług pozostałych', 4),
  (4360, 'Opłaty z tytułu zakupu usług telekomunikacyjnych', 4),
  (4410, 'Podróże służbowe krajowe', 4),
  (4430, 'Różne opłaty i składki - ubezpieczenia pojazdów i strażaków', 4),
  (4480, 'Podatek od nieruchomości', 4),
  (4700, 'Szkolenia pracowników niebędących członkami korpusu służby cywilnej', 4),
  (6050, 'Wydatki inwestycyjne jednostek budżetowych', 6),
  (6060, 'Wydatki na zakupy inwestycyjne jednostek budżetowych - samochody i sprzęt', 6),
  (6230, 'Dotacje celowe z budżetu na finansowanie lub dofinansowanie kosztów realizacji inwestycji i zakupów inwestycyjnych jednostek niezaliczanych do sektora finansów publicznych', 6),
  (8010, 'Rozliczenia z bankami związane z obsługą długu publicznego', 8),
  (8110, 'Odsetki od samorządowych papierów wartościowych lub zaciąganych przez jednostkę samorządu terytorialnego kredytów i pożyczek', 8);
