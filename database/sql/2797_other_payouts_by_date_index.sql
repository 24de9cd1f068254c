-- guard: SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_TTORZS_EGYEBKI_DATUM'
-- The finance tab opens on "Egyéb kifizetések": other money (1) and advances (8) paid out, newest
-- first. A day has few of them among many entries paid in, so read down the day's ledger by date
-- the list read every entry of the day before it had a screenful. This index holds the date of
-- those pay-outs alone (others null); the list repeats its expression to be read down it.
-- May be run again on a database that has it.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_TTORZS_EGYEBKI_DATUM')) THEN
    EXECUTE STATEMENT 'CREATE DESCENDING INDEX IX_TTORZS_EGYEBKI_DATUM ON TTORZS
                       COMPUTED BY (IIF(BEKIFIZMODAZON IN (1, 8) AND OSSZEG < 0, DATUM, NULL))';
END^
SET TERM ; ^
COMMIT;
