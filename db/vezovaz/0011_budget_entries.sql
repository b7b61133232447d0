-- A register number is given once per account and year, and a subgroup has one plan line per account
-- and year: the keys that stand make two workstations' saves collide instead of doubling.
ALTER TABLE Budzet_szcz
  DROP INDEX ix_budzet_szcz_head_rok_nr,
  ADD UNIQUE KEY ix_budzet_szcz_head_rok_nr (Head_ID, Rok_budzet, Nr_Ewidencji);

ALTER TABLE Budzet_Firmy
  DROP INDEX ix_budzet_firmy_head_rok_kody,
  ADD UNIQUE KEY ix_budzet_firmy_head_rok_kody (Head_ID, Rok_budzet, Grupa, PGrupa);
