-- guard: SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_KAJA_KAJAGYARTOAZON'
-- The index scripts from here on may be run by hand on a database made before them, and
-- again: each says what index it wants and this procedure makes it so. A missing index is
-- made; one whose table, columns, direction or uniqueness differ, or that is switched off,
-- is dropped and made again; one as wanted is left alone. With no columns the index is
-- dropped when it is there.
SET TERM ^ ;
CREATE OR ALTER PROCEDURE INDEX_BEALLITAS (
  NEV      VARCHAR(63),
  TABLA    VARCHAR(63),
  OSZLOPOK VARCHAR(1000),
  CSOKKENO CHAR(1))
AS
  DECLARE CEL VARCHAR(1100) = '';
  DECLARE MOST VARCHAR(1100);
BEGIN
  NEV = UPPER(TRIM(NEV));
  -- Both sides as one text: TABLE(COLUMN,COLUMN) and the direction and flags after it.
  IF (COALESCE(OSZLOPOK, '') <> '') THEN
    CEL = UPPER(TRIM(TABLA)) || '(' || UPPER(REPLACE(OSZLOPOK, ' ', '')) || ')' || IIF(CSOKKENO = 'T', ' DESC', '');
  SELECT TRIM(I.RDB$RELATION_NAME) || '('
         || COALESCE((SELECT LIST(F, ',') FROM (SELECT TRIM(S.RDB$FIELD_NAME) AS F FROM RDB$INDEX_SEGMENTS S
                      WHERE S.RDB$INDEX_NAME = :NEV ORDER BY S.RDB$FIELD_POSITION)), '') || ')'
         || IIF(COALESCE(I.RDB$INDEX_TYPE, 0) = 1, ' DESC', '')
         || IIF(COALESCE(I.RDB$UNIQUE_FLAG, 0) = 1, ' UNIQUE', '')
         || IIF(COALESCE(I.RDB$INDEX_INACTIVE, 0) = 1, ' OFF', '')
         || IIF(I.RDB$EXPRESSION_BLR IS NULL, '', ' EXPRESSION')
    FROM RDB$INDICES I WHERE I.RDB$INDEX_NAME = :NEV
    INTO :MOST;
  IF (MOST IS NOT DISTINCT FROM NULLIF(CEL, '')) THEN EXIT;
  IF (MOST IS NOT NULL) THEN EXECUTE STATEMENT 'DROP INDEX ' || NEV;
  IF (CEL <> '') THEN
    EXECUTE STATEMENT 'CREATE ' || IIF(CSOKKENO = 'T', 'DESCENDING ', '') || 'INDEX ' || NEV || ' ON '
                      || UPPER(TRIM(TABLA)) || ' (' || OSZLOPOK || ')';
END^
SET TERM ; ^
COMMIT;

-- A pass's history ("I") lists its entries, the archived ones among them: found through the
-- pass instead of reading every entry of the club.
EXECUTE PROCEDURE INDEX_BEALLITAS('IX_BSTAT_BTORZSAZON', 'BSTAT', 'BTORZSAZON', 'F');
EXECUTE PROCEDURE INDEX_BEALLITAS('IX_BSTATTOROL_BTORZSAZON', 'BSTATTOROL', 'BTORZSAZON', 'F');
-- The PE-certificate window lists the few members with a certificate: found through this
-- index, not by walking every member's name.
EXECUTE PROCEDURE INDEX_BEALLITAS('IX_TAGOK_TESIIGAZOLAS', 'TAGOK', 'TESIIGAZOLAS', 'F');
-- The recipe mixer lists the opened stock of one maker: the maker's products first, then
-- their stock rows, not every stock row of the warehouse.
EXECUTE PROCEDURE INDEX_BEALLITAS('IX_KAJA_KAJAGYARTOAZON', 'KAJA', 'KAJAGYARTOAZON', 'F');
