-- The members page reads a unit's members ordered by surname (then first name) and filters them by
-- the beginning of the surname: one index serves the unit's condition, the order and the prefix.
CREATE INDEX ix_czlonkowie_nip_nazwisko ON Czlonkowie (NIP_ID, Nazwisko, Imie);
