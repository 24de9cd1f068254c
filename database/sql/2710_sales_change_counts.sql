-- guard: SELECT 1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'GEN_KTORZS_VALTOZAS'
-- Every change of a pass or a product line moves a count on, so a desk reads its lists of today's
-- passes and product lines again after a sale only when something in them may have changed: a
-- day ticket leaves the product lines as they are, a sale at the counter the passes.
-- May be run again on a database that has it.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'GEN_BTORZS_VALTOZAS')) THEN
    EXECUTE STATEMENT 'CREATE SEQUENCE GEN_BTORZS_VALTOZAS';
  IF (NOT EXISTS (SELECT 1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'GEN_KTORZS_VALTOZAS')) THEN
    EXECUTE STATEMENT 'CREATE SEQUENCE GEN_KTORZS_VALTOZAS';
END^
SET TERM ; ^
COMMIT;
