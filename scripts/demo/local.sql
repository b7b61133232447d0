-- The demonstration installation's local file: the key names the demonstration account, reminders
-- are on for 30 days, and a new settings row leaves the update check off (the demonstration has no
-- update server). A row the user saved keeps its other settings.
UPDATE VORN_Key SET HEAD_ID = 1 WHERE id = 1;
UPDATE Ustawienia SET Przypomnienia = -1, ile_dni = 30 WHERE id = 1;
INSERT INTO Ustawienia (id, czy_kolorowac_liste, kolor_listy, haslo, Przypomnienia, ile_dni, Port_SMTP, e_mail,
  User_Name, Password_SMTP, Host, Laduj_slowniki, sprawdzaj_aktualizacje, Wyswietlaj_reklamy)
SELECT 1, 0, '0', '', -1, 30, 587, '', '', '', '', 1, 0, 1
WHERE NOT EXISTS (SELECT 1 FROM Ustawienia WHERE id = 1);
