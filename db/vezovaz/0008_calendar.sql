-- Calendar notes: at most one note per unit and day.

-- Data is "yyyy-mm-dd"; Rok is the year of Data, kept for the per-year readers and the year archive.
-- The unique key serves the one-note reads and deletes, the month load (a date range) and the
-- next-note search; the second index serves the per-year counts and lists.
CREATE TABLE Kalendarium (
  id              INT AUTO_INCREMENT PRIMARY KEY,
  NIP_ID          VARCHAR(10) NOT NULL,
  Data            VARCHAR(10) NOT NULL,
  Notatka         TEXT        NOT NULL,
  Rok             VARCHAR(4)  NOT NULL,
  Czy_przypominaj INT         NOT NULL DEFAULT 0,
  Priorytet       INT         NOT NULL DEFAULT 0,
  UNIQUE KEY ux_kalendarium_nip_data (NIP_ID, Data),
  KEY ix_kalendarium_nip_rok (NIP_ID, Rok, Data)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_polish_ci;
