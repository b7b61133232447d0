-- Members of the units and their four sub-lists: personal equipment, trainings, decorations, dues.

-- The id is made by the program and unique over all units. Columns that older rows or other writers
-- may leave unset are nullable; the readers turn NULL into empty text.
CREATE TABLE Czlonkowie (
  NIP_ID                    VARCHAR(10)  NOT NULL,
  id                        INT          PRIMARY KEY,
  Nazwisko                  VARCHAR(60)  NOT NULL DEFAULT '',
  Imie                      VARCHAR(30)  NOT NULL DEFAULT '',
  Imie2                     VARCHAR(30)  NULL,
  Imie_ojca                 VARCHAR(50)  NULL,
  Rodzaj                    VARCHAR(150) NOT NULL DEFAULT '',
  Grupa                     VARCHAR(20)  NOT NULL DEFAULT '',
  data_urodzenia            VARCHAR(10)  NOT NULL DEFAULT '',
  Miejsce_urodzenia         VARCHAR(60)  NULL,
  PESEL                     VARCHAR(11)  NULL,
  NIP                       VARCHAR(13)  NULL,
  Seria_dowod_od            VARCHAR(15)  NULL,
  Adres                     VARCHAR(100) NULL,
  Kod                       VARCHAR(6)   NULL,
  Miasto                    VARCHAR(60)  NULL,
  tel_kom                   VARCHAR(20)  NULL,
  tel_stac                  VARCHAR(20)  NULL,
  e_mail                    VARCHAR(100) NULL,
  Data_rozpoczecia_sluzby   VARCHAR(10)  NOT NULL DEFAULT '',
  Data_konca_sluzby         VARCHAR(10)  NULL,
  Data_badania_lekarskie    VARCHAR(10)  NOT NULL DEFAULT '',
  Data_bad_przycholog       VARCHAR(10)  NOT NULL DEFAULT '',
  Przypominaj_bad_lekarskie INT          NOT NULL DEFAULT 0,
  Przypominaj_bad_psycholog INT          NOT NULL DEFAULT 0,
  Funkcja                   VARCHAR(150) NOT NULL DEFAULT '',
  Data_rej                  VARCHAR(10)  NOT NULL DEFAULT '',
  Uwagi                     TEXT         NULL,
  Rok                       INT          NOT NULL DEFAULT 0,
  Ost_Edit                  VARCHAR(19)  NULL,
  Prawo_jazdy               VARCHAR(50)  NULL,
  ma_uprawnienia            INT          NOT NULL DEFAULT 0,
  D_uprawnienia             VARCHAR(10)  NULL,
  Nr_zaswiadczenia          VARCHAR(50)  NULL,
  Przypominaj_uprawnienia   INT          NOT NULL DEFAULT 0,
  KEY ix_czlonkowie_nip_rok (NIP_ID, Rok)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_polish_ci;

-- Each sub-list row belongs to one member of one unit; Rok is the year as four-digit text.
CREATE TABLE Czlonek_Wyposazenie (
  id            INT AUTO_INCREMENT PRIMARY KEY,
  NIP_ID        VARCHAR(10)  NOT NULL,
  id_czlonek    INT          NOT NULL,
  Nazwa         VARCHAR(150) NOT NULL DEFAULT '',
  Ilosc         INT          NOT NULL DEFAULT 0,
  Data_pobrania VARCHAR(10)  NOT NULL DEFAULT '',
  Data_rej      VARCHAR(10)  NOT NULL DEFAULT '',
  Uwagi         TEXT         NULL,
  Rok           VARCHAR(4)   NOT NULL DEFAULT '',
  KEY ix_czlonek_wyposazenie_czlonek (NIP_ID, id_czlonek),
  KEY ix_czlonek_wyposazenie_rok (NIP_ID, Rok)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_polish_ci;

CREATE TABLE Czlonek_Szkolenia (
  id               INT AUTO_INCREMENT PRIMARY KEY,
  NIP_ID           VARCHAR(10)  NOT NULL,
  id_czlonek       INT          NOT NULL,
  Typ_szkolenia    VARCHAR(150) NOT NULL DEFAULT '',
  id_typ_szkolenia INT          NOT NULL DEFAULT 0,
  Data_szkolenia   VARCHAR(10)  NOT NULL DEFAULT '',
  Wynik            VARCHAR(50)  NOT NULL DEFAULT '',
  Data_rej         VARCHAR(10)  NOT NULL DEFAULT '',
  Uwagi            TEXT         NULL,
  Rok              VARCHAR(4)   NOT NULL DEFAULT '',
  KEY ix_czlonek_szkolenia_czlonek (NIP_ID, id_czlonek),
  KEY ix_czlonek_szkolenia_rok (NIP_ID, Rok)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_polish_ci;

CREATE TABLE Czlonek_Odznaczenia (
  id               INT AUTO_INCREMENT PRIMARY KEY,
  NIP_ID           VARCHAR(10)  NOT NULL,
  id_czlonek       INT          NOT NULL,
  Typ_odznaczenia  VARCHAR(150) NOT NULL DEFAULT '',
  Data_odznaczenia VARCHAR(10)  NOT NULL DEFAULT '',
  Data_rej         VARCHAR(10)  NOT NULL DEFAULT '',
  Uwagi            TEXT         NULL,
  Rok              VARCHAR(4)   NOT NULL DEFAULT '',
  KEY ix_czlonek_odznaczenia_czlonek (NIP_ID, id_czlonek),
  KEY ix_czlonek_odznaczenia_rok (NIP_ID, Rok)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_polish_ci;

CREATE TABLE Czlonek_Skladki (
  id           INT AUTO_INCREMENT PRIMARY KEY,
  NIP_ID       VARCHAR(10)   NOT NULL,
  id_czlonek   INT           NOT NULL,
  Typ          VARCHAR(150)  NOT NULL DEFAULT '',
  Kwota        DECIMAL(14,2) NOT NULL DEFAULT 0,
  Data_skladki VARCHAR(10)   NOT NULL DEFAULT '',
  Data_rej     VARCHAR(10)   NOT NULL DEFAULT '',
  Uwagi        TEXT          NULL,
  Rok          VARCHAR(4)    NOT NULL DEFAULT '',
  KEY ix_czlonek_skladki_czlonek (NIP_ID, id_czlonek),
  KEY ix_czlonek_skladki_rok (NIP_ID, Rok)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_polish_ci;
