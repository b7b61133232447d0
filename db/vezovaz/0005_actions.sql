-- Actions (call-outs) of the units, with the members who took part and the equipment used.

-- The id is made by the program and unique over all units. The register number and the remarks are
-- written by no part of the program; Ost_Edit only by updates. Readers turn NULL into empty text.
CREATE TABLE Akcje (
  id                   INT          PRIMARY KEY,
  NIP_ID               VARCHAR(10)  NOT NULL,
  Rok                  VARCHAR(4)   NOT NULL DEFAULT '',
  Data_rej             VARCHAR(10)  NOT NULL DEFAULT '',
  Rodzaj_akcji         VARCHAR(150) NOT NULL DEFAULT '',
  Nr_ewidencyjny_akcji VARCHAR(50)  NULL,
  Lokalizacja          VARCHAR(250) NOT NULL DEFAULT '',
  Miasto               VARCHAR(100) NOT NULL DEFAULT '',
  Adres_zdarzenia      VARCHAR(255) NOT NULL DEFAULT '',
  Data_wyjazdu         VARCHAR(10)  NOT NULL DEFAULT '',
  Godz_wyjazdu         VARCHAR(8)   NOT NULL DEFAULT '',
  Data_przyjazdu       VARCHAR(10)  NOT NULL DEFAULT '',
  Godz_przyjazdu       VARCHAR(8)   NOT NULL DEFAULT '',
  Dowodca              VARCHAR(150) NOT NULL DEFAULT '',
  Suma_Godzin          INT          NOT NULL DEFAULT 0,
  Suma_Minut           INT          NOT NULL DEFAULT 0,
  Uczestnikow          INT          NOT NULL DEFAULT 0,
  Sprzetow             INT          NOT NULL DEFAULT 0,
  Ost_Edit             VARCHAR(19)  NULL,
  Uwagi                TEXT         NULL,
  -- the working year's list, ordered by departure (also its kind and letter filters)
  KEY ix_akcje_nip_rok_wyjazd (NIP_ID, Rok, Data_wyjazdu),
  -- a period of departure dates, across years
  KEY ix_akcje_nip_wyjazd (NIP_ID, Data_wyjazdu)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_polish_ci;

-- The name, birth date, function and father's name are copied from the member when added; the two sums
-- are read by the settlement of members' time.
CREATE TABLE Akcje_czlonkowie (
  id            INT AUTO_INCREMENT PRIMARY KEY,
  NIP_ID        VARCHAR(10)  NOT NULL,
  id_akcji      INT          NOT NULL,
  id_czlonek    INT          NOT NULL,
  Nazwisko_Imie VARCHAR(100) NOT NULL DEFAULT '',
  Urodzony      VARCHAR(10)  NOT NULL DEFAULT '',
  Funkcja       VARCHAR(150) NOT NULL DEFAULT '',
  Imie_ojca     VARCHAR(50)  NOT NULL DEFAULT '',
  Rok           VARCHAR(4)   NOT NULL DEFAULT '',
  Data_rej      VARCHAR(10)  NOT NULL DEFAULT '',
  Suma_Godzin   INT          NULL,
  Suma_Minut    INT          NULL,
  KEY ix_akcje_czlonkowie_akcja (NIP_ID, id_akcji),
  KEY ix_akcje_czlonkowie_czlonek (NIP_ID, id_czlonek, Rok),
  KEY ix_akcje_czlonkowie_rok (NIP_ID, Rok)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_polish_ci;

-- The texts are copied from the item when it was added.
CREATE TABLE Akcje_sprzety (
  id               INT AUTO_INCREMENT PRIMARY KEY,
  NIP_ID           VARCHAR(10)  NOT NULL,
  id_akcji         INT          NOT NULL,
  id_sprzet        INT          NOT NULL,
  Nazwa            VARCHAR(255) NOT NULL DEFAULT '',
  Typ              VARCHAR(50)  NOT NULL DEFAULT '',
  Model            VARCHAR(50)  NOT NULL DEFAULT '',
  Nr_rejestracyjny VARCHAR(30)  NOT NULL DEFAULT '',
  Rok              VARCHAR(4)   NOT NULL DEFAULT '',
  Data_rej         VARCHAR(10)  NOT NULL DEFAULT '',
  KEY ix_akcje_sprzety_akcja (NIP_ID, id_akcji),
  KEY ix_akcje_sprzety_sprzet (NIP_ID, id_sprzet, Rok),
  KEY ix_akcje_sprzety_rok (NIP_ID, Rok)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_polish_ci;
