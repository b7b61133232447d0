-- Head accounts, their units, the year archive and the shared dictionaries.

CREATE TABLE Jednostki_Head (
  id          INT PRIMARY KEY,
  Head_ID     INT NOT NULL,
  Nazwa       VARCHAR(150) NOT NULL DEFAULT '',
  Adres       VARCHAR(150) NOT NULL DEFAULT '',
  Kod         VARCHAR(6)   NOT NULL DEFAULT '',
  Miasto      VARCHAR(90)  NOT NULL DEFAULT '',
  NIP         VARCHAR(13)  NOT NULL DEFAULT '',
  e_mail      VARCHAR(150) NOT NULL DEFAULT '',
  tel         VARCHAR(20)  NULL,
  Wojewodztwo VARCHAR(30)  NULL,
  d_ost_log   VARCHAR(10)  NOT NULL DEFAULT '',
  g_ost_log   VARCHAR(8)   NOT NULL DEFAULT '',
  Data_rej    VARCHAR(10)  NOT NULL DEFAULT '',
  Haslo       VARCHAR(255) NOT NULL DEFAULT '',
  KEY ix_jednostki_head_head_id (Head_ID),
  KEY ix_jednostki_head_nip (NIP)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_polish_ci;

-- Units are created outside the program; it writes only Haslo.
CREATE TABLE Jednostka_OSP (
  NIP_ID  VARCHAR(10)  NOT NULL PRIMARY KEY,
  HEAD_ID INT          NOT NULL,
  Nazwa   VARCHAR(150) NOT NULL DEFAULT '',
  Adres   VARCHAR(150) NOT NULL DEFAULT '',
  Kod     VARCHAR(6)   NOT NULL DEFAULT '',
  Miasto  VARCHAR(90)  NOT NULL DEFAULT '',
  NIP     VARCHAR(13)  NULL,
  e_mail  VARCHAR(150) NULL,
  Haslo   VARCHAR(255) NULL,
  KEY ix_jednostka_osp_head (HEAD_ID)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_polish_ci;

CREATE TABLE Archiwa (
  id     INT AUTO_INCREMENT PRIMARY KEY,
  Rok    VARCHAR(4)  NOT NULL DEFAULT '',
  NIP_ID VARCHAR(10) NOT NULL DEFAULT '',
  KEY ix_archiwa_nip_rok (NIP_ID, Rok)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_polish_ci;

CREATE TABLE Rodzaje_straz (
  id     INT AUTO_INCREMENT PRIMARY KEY,
  Rodzaj VARCHAR(150) NOT NULL DEFAULT ''
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_polish_ci;

CREATE TABLE Akcje_slowniki (
  id    INT AUTO_INCREMENT PRIMARY KEY,
  Akcja VARCHAR(150) NOT NULL DEFAULT ''
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_polish_ci;

CREATE TABLE Szkolenia_Slowniki (
  id    INT AUTO_INCREMENT PRIMARY KEY,
  Nazwa VARCHAR(150) NOT NULL DEFAULT ''
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_polish_ci;

CREATE TABLE Odznaczenia_Slowniki (
  id          INT AUTO_INCREMENT PRIMARY KEY,
  Odznaczenie VARCHAR(150) NOT NULL DEFAULT ''
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_polish_ci;
