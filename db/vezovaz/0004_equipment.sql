-- The unit's equipment: vehicles, motor equipment and other equipment, one row per item.

-- The id is made by the program and unique over all units. A vehicle's kit is not a table: a mounted
-- item names its vehicle in Samochod as the vehicle's name, " - " and registration number; a deleted
-- vehicle leaves NULL there. The fuel norms are kept as the typed text with a decimal comma, the fuel
-- state as the number of litres. Columns that older rows or other writers may leave unset are
-- nullable; the readers turn NULL into empty text.
CREATE TABLE Sprzety (
  NIP_ID               VARCHAR(10)  NOT NULL,
  id                   INT          PRIMARY KEY,
  Typ                  INT          NOT NULL DEFAULT 0,
  Nazwa                VARCHAR(255) NOT NULL DEFAULT '',
  Model                VARCHAR(50)  NULL,
  Nr_silnika           VARCHAR(150) NULL,
  Nr_urzadzenia        VARCHAR(100) NULL,
  Nr_rejestracyjny     VARCHAR(10)  NULL,
  ilosc                INT          NOT NULL DEFAULT 1,
  Data_rej             VARCHAR(10)  NOT NULL DEFAULT '',
  Data_produkcji       VARCHAR(10)  NOT NULL DEFAULT '',
  Stan                 VARCHAR(100) NOT NULL DEFAULT '',
  Przypominaj_przeglad INT          NOT NULL DEFAULT 0,
  Przeglad_do          VARCHAR(10)  NOT NULL DEFAULT '',
  Norma_zuzycia        VARCHAR(20)  NULL,
  Uwagi                TEXT         NULL,
  Rok                  INT          NOT NULL DEFAULT 0,
  Rodzaj_paliwa        VARCHAR(30)  NULL,
  Samochod             VARCHAR(270) NULL,
  Przypominaj_OC       INT          NOT NULL DEFAULT 0,
  OC_do                VARCHAR(10)  NULL,
  Ost_Edit             VARCHAR(19)  NULL,
  Rozruch_samochod     VARCHAR(20)  NULL,
  Urzadzenie_specjalne VARCHAR(20)  NULL,
  Rozruch_sprzet       VARCHAR(20)  NULL,
  Czas_na_godz_sprzet  VARCHAR(20)  NULL,
  Praca_na_postoju     VARCHAR(20)  NULL,
  Stan_paliwa          DOUBLE       NULL,
  -- The page lists a unit's items by name, all of them, of one kind or from one letter on; the kit
  -- and the printout find the items mounted on a vehicle by its text.
  KEY ix_sprzety_nip_nazwa (NIP_ID, Nazwa),
  KEY ix_sprzety_nip_typ_nazwa (NIP_ID, Typ, Nazwa),
  KEY ix_sprzety_nip_samochod (NIP_ID, Samochod)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_polish_ci;
