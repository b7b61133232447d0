-- An item's fuellings, fuel settlements and repairs. Each row belongs to one item (Sprzety.id) of
-- one unit; the year columns hold the year as four-digit text, as the year deletion compares them.

CREATE TABLE Sprzety_Tankowania (
  id         INT AUTO_INCREMENT PRIMARY KEY,
  NIP_ID     VARCHAR(10) NOT NULL,
  id_sprzet  INT         NOT NULL,
  Data       VARCHAR(10) NOT NULL DEFAULT '',
  Nr_faktury VARCHAR(15) NULL,
  Kto_pobral VARCHAR(60) NULL,
  Ilosc      DOUBLE      NOT NULL DEFAULT 0,
  rok        VARCHAR(4)  NOT NULL DEFAULT '',
  -- The history and the road card read an item's fuellings by date; the year deletion by year.
  KEY ix_sprzety_tankowania_sprzet_data (NIP_ID, id_sprzet, Data),
  KEY ix_sprzety_tankowania_rok (NIP_ID, rok)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_polish_ci;

-- Suma is the settlement's litres, subtracted from the fuel state; Rok the working year of the save.
CREATE TABLE Sprzety_rozliczenia (
  id              INT AUTO_INCREMENT PRIMARY KEY,
  NIP_ID          VARCHAR(10) NOT NULL,
  id_sprzet       INT         NOT NULL,
  typ             INT         NOT NULL DEFAULT 0,
  Data            VARCHAR(10) NOT NULL DEFAULT '',
  Ilosc_km        DOUBLE      NOT NULL DEFAULT 0,
  Ilosc_rozruchow DOUBLE      NOT NULL DEFAULT 0,
  Czas_pracy      DOUBLE      NOT NULL DEFAULT 0,
  Czas_postoju    DOUBLE      NOT NULL DEFAULT 0,
  Suma            DOUBLE      NULL,
  Rok             VARCHAR(4)  NOT NULL DEFAULT '',
  KEY ix_sprzety_rozliczenia_sprzet_data (NIP_ID, id_sprzet, Data),
  KEY ix_sprzety_rozliczenia_rok (NIP_ID, Rok)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_polish_ci;

CREATE TABLE Sprzety_szcz (
  id             INT AUTO_INCREMENT PRIMARY KEY,
  NIP_ID         VARCHAR(10)   NOT NULL,
  id_sprzet      INT           NOT NULL,
  Data_rej       VARCHAR(10)   NOT NULL DEFAULT '',
  Rodzaj         VARCHAR(150)  NOT NULL DEFAULT '',
  Koszt          DECIMAL(14,2) NOT NULL DEFAULT 0,
  Czy_gwarancja  INT           NOT NULL DEFAULT 0,
  Data_gwarancji VARCHAR(10)   NOT NULL DEFAULT '',
  Notatka        TEXT          NULL,
  Rok            VARCHAR(4)    NOT NULL DEFAULT '',
  -- The log and the printout list an item's entries by registration day, then kind.
  KEY ix_sprzety_szcz_sprzet_data (NIP_ID, id_sprzet, Data_rej, Rodzaj),
  KEY ix_sprzety_szcz_rok (NIP_ID, Rok)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_polish_ci;
