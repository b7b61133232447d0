-- The budget's sums read the gross amount of every entry of a year or of a plan line: with the amount in
-- the index the server sums from the index alone instead of reading each entry's row.
ALTER TABLE Budzet_szcz
  DROP INDEX ix_budzet_szcz_head_rok_kody,
  ADD KEY ix_budzet_szcz_head_rok_kody (Head_ID, Rok_budzet, Grupa, PGrupa, Brutto),
  DROP INDEX ix_budzet_szcz_id_b,
  ADD KEY ix_budzet_szcz_id_b (id_b, Brutto);
