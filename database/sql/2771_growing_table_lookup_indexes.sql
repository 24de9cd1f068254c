-- guard: SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_TAGOK_KODSZAM_D'
-- Lookups that read a growing table whole, found by the plan census (bench/plans): a day
-- ticket's number among the deleted passes, a product line's cash-ledger lines when the line is
-- deleted, the products sold with a pass paid in split parts, the PE certificates' entries of a
-- period among the archived ones, whether a pass type was ever sold before it is deleted and
-- whether anything was ever sold in a business unit before it is deleted (the check of a unit never
-- used read every pass and product line of the club's years), the
-- invoices newest first (the invoice window's storno list reads a screenful down the index), and
-- the greatest numeric member code (a new member's code).
EXECUTE PROCEDURE INDEX_BEALLITAS('IX_BTOROL_EAN', 'BTOROL', 'EAN', 'F');
EXECUTE PROCEDURE INDEX_BEALLITAS('IX_TTORZS_KTORZSAZON', 'TTORZS', 'KTORZSAZON', 'F');
EXECUTE PROCEDURE INDEX_BEALLITAS('IX_KTORZS_BTORZSAZON', 'KTORZS', 'BTORZSAZON', 'F');
EXECUTE PROCEDURE INDEX_BEALLITAS('IX_BSTATTOROL_DATUM', 'BSTATTOROL', 'DATUM', 'F');
EXECUTE PROCEDURE INDEX_BEALLITAS('IX_BTOROL_BERLETEKAZON', 'BTOROL', 'BERLETEKAZON', 'F');
EXECUTE PROCEDURE INDEX_BEALLITAS('IX_BTORZS_EGYSEGAZON', 'BTORZS', 'EGYSEGAZON', 'F');
EXECUTE PROCEDURE INDEX_BEALLITAS('IX_BTOROL_EGYSEGAZON', 'BTOROL', 'EGYSEGAZON', 'F');
EXECUTE PROCEDURE INDEX_BEALLITAS('IX_KTOROL_EGYSEGAZON', 'KTOROL', 'EGYSEGAZON', 'F');
EXECUTE PROCEDURE INDEX_BEALLITAS('IX_SZAMLAFEJ_DATUM_D', 'SZAMLAFEJ', 'DATUM', 'T');
COMMIT;
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_TAGOK_KODSZAM_D')) THEN
    EXECUTE STATEMENT 'CREATE DESCENDING INDEX IX_TAGOK_KODSZAM_D ON TAGOK COMPUTED BY ' ||
                      '(IIF(TRIM(EAN) SIMILAR TO ''[0-9]{1,18}'', CAST(TRIM(EAN) AS BIGINT), NULL))';
END^
SET TERM ; ^
COMMIT;
