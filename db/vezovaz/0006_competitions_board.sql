-- Competitions of the units with the members who took part; the management board and its terms.

-- The id is made by the program and unique over all units. Rok is the year the card was created in,
-- which the page's "all data" filter and the year archive select by; the date filter ignores it.
-- Times and their sum are minutes with the seconds as two decimals; a time whose box is unticked
-- is stored as 1. M, K, C and D are written as 0 and read by nobody.
CREATE TABLE Zawody (
  id             INT          PRIMARY KEY,
  NIP_ID         VARCHAR(10)  NOT NULL,
  Rok            VARCHAR(4)   NOT NULL DEFAULT '',
  Data_rej       VARCHAR(10)  NOT NULL DEFAULT '',
  Miasto_zawodow VARCHAR(150) NOT NULL DEFAULT '',
  Miejsce        VARCHAR(150) NOT NULL DEFAULT '',
  Data_zawodow   VARCHAR(10)  NOT NULL DEFAULT '',
  Szczebel       VARCHAR(30)  NOT NULL DEFAULT '',
  Grupa          VARCHAR(150) NOT NULL DEFAULT '',
  Czy_sztafeta   INT          NOT NULL DEFAULT 0,
  Czas_sztafeta  DECIMAL(8,2) NOT NULL DEFAULT 1,
  Czy_bojowe     INT          NOT NULL DEFAULT 0,
  Czas_bojowe    DECIMAL(8,2) NOT NULL DEFAULT 1,
  M              INT          NOT NULL DEFAULT 0,
  K              INT          NOT NULL DEFAULT 0,
  C              INT          NOT NULL DEFAULT 0,
  D              INT          NOT NULL DEFAULT 0,
  Uwagi          TEXT         NULL,
  SUMA_czasow    DECIMAL(8,2) NOT NULL DEFAULT 0,
  -- another writer may leave it unset; the page shows 0 then
  P_karne        INT          NULL,
  -- the working year's list, ordered by the competition's date
  KEY ix_zawody_nip_rok_data (NIP_ID, Rok, Data_zawodow),
  -- a period of competition dates, across years
  KEY ix_zawody_nip_data (NIP_ID, Data_zawodow)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_polish_ci;

-- The name and birth date are copied from the member when added and stay when the member is deleted.
CREATE TABLE Zawody_czlonkowie (
  Id            INT AUTO_INCREMENT PRIMARY KEY,
  NIP_ID        VARCHAR(10)  NOT NULL,
  ID_zaw        INT          NOT NULL,
  id_czlonek    INT          NOT NULL,
  Nazwisko_Imie VARCHAR(100) NOT NULL DEFAULT '',
  Urodzony      VARCHAR(10)  NOT NULL DEFAULT '',
  Data_rej      VARCHAR(10)  NOT NULL DEFAULT '',
  Rok           VARCHAR(4)   NOT NULL DEFAULT '',
  KEY ix_zawody_czlonkowie_zawody (NIP_ID, ID_zaw),
  KEY ix_zawody_czlonkowie_rok (NIP_ID, Rok)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_polish_ci;

-- The unit's current board: one row per unit.
CREATE TABLE Zarzad (
  id                INT AUTO_INCREMENT PRIMARY KEY,
  NIP_ID            VARCHAR(10)  NOT NULL,
  Prezes            VARCHAR(150) NOT NULL DEFAULT '',
  wcPrezes          VARCHAR(150) NOT NULL DEFAULT '',
  Naczelnik         VARCHAR(150) NOT NULL DEFAULT '',
  zaNaczelnik       VARCHAR(150) NOT NULL DEFAULT '',
  Sekretarz         VARCHAR(150) NOT NULL DEFAULT '',
  Skarbnik          VARCHAR(150) NOT NULL DEFAULT '',
  Kronikarz         VARCHAR(150) NOT NULL DEFAULT '',
  Gospodarz         VARCHAR(150) NOT NULL DEFAULT '',
  Czlonek           VARCHAR(150) NOT NULL DEFAULT '',
  Czlonek2          VARCHAR(150) NOT NULL DEFAULT '',
  Czlonek_komisja1  VARCHAR(150) NOT NULL DEFAULT '',
  Czlonek_komisja2  VARCHAR(150) NOT NULL DEFAULT '',
  Przewodniczacy    VARCHAR(150) NOT NULL DEFAULT '',
  zaPrzewodniczacy  VARCHAR(150) NOT NULL DEFAULT '',
  Sekretarz2        VARCHAR(150) NOT NULL DEFAULT '',
  Uwagi             TEXT         NULL,
  Data_rej          VARCHAR(10)  NOT NULL DEFAULT '',
  UNIQUE KEY ux_zarzad_nip (NIP_ID)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_polish_ci;

-- The terms of office: each a snapshot of the board as it stood when the term began. The open term
-- ends in the text "---"; a unit has at most one.
CREATE TABLE Zarzad_szcz (
  id                INT AUTO_INCREMENT PRIMARY KEY,
  NIP_ID            VARCHAR(10)  NOT NULL,
  id_zarzad         INT          NOT NULL,
  Prezes            VARCHAR(150) NOT NULL DEFAULT '',
  wcPrezes          VARCHAR(150) NOT NULL DEFAULT '',
  Naczelnik         VARCHAR(150) NOT NULL DEFAULT '',
  zaNaczelnik       VARCHAR(150) NOT NULL DEFAULT '',
  Sekretarz         VARCHAR(150) NOT NULL DEFAULT '',
  Skarbnik          VARCHAR(150) NOT NULL DEFAULT '',
  Kronikarz         VARCHAR(150) NOT NULL DEFAULT '',
  Gospodarz         VARCHAR(150) NOT NULL DEFAULT '',
  Czlonek           VARCHAR(150) NOT NULL DEFAULT '',
  Czlonek2          VARCHAR(150) NOT NULL DEFAULT '',
  Czlonek_komisja1  VARCHAR(150) NOT NULL DEFAULT '',
  Czlonek_komisja2  VARCHAR(150) NOT NULL DEFAULT '',
  Przewodniczacy    VARCHAR(150) NOT NULL DEFAULT '',
  zaPrzewodniczacy  VARCHAR(150) NOT NULL DEFAULT '',
  Sekretarz2        VARCHAR(150) NOT NULL DEFAULT '',
  Uwagi             TEXT         NULL,
  Data_od           VARCHAR(10)  NOT NULL DEFAULT '',
  Data_do           VARCHAR(10)  NULL,
  Data_rej          VARCHAR(10)  NOT NULL DEFAULT '',
  -- a term by its board, and the open term's close
  KEY ix_zarzad_szcz_zarzad (NIP_ID, id_zarzad),
  -- the unit's terms in the order of their start
  KEY ix_zarzad_szcz_od (NIP_ID, Data_od)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_polish_ci;
