-- Which members' credit changed, in the order it changed: a desk showing the open-credit list
-- reads again only those members' rows after a sale, not the list. Rows are only ever added,
-- so two desks writing credit lines at once never wait for each other.
-- May be run again on a database that has it.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'HTORZS_VALTOZAS')) THEN
    EXECUTE STATEMENT 'CREATE TABLE HTORZS_VALTOZAS (SORSZAM BIGINT NOT NULL, TAGOKAZON INTEGER,
                       CONSTRAINT PK_HTORZS_VALTOZAS PRIMARY KEY (SORSZAM))';
END^
SET TERM ; ^
COMMIT;
SET TERM ^ ;

-- Every change of a credit line moves the count on and notes the member it touched (both, when
-- a line moves from one member to another).
CREATE OR ALTER TRIGGER HTORZS_VALTOZAS FOR HTORZS ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 1
AS
  DECLARE N BIGINT;
  DECLARE NOTED SMALLINT = 0;
BEGIN
  IF (NOT DELETING AND NEW.TAGOKAZON IS NOT NULL) THEN
  BEGIN
    INSERT INTO HTORZS_VALTOZAS (SORSZAM, TAGOKAZON) VALUES (GEN_ID(GEN_HTORZS_VALTOZAS, 1), NEW.TAGOKAZON);
    NOTED = 1;
  END
  IF (NOT INSERTING AND OLD.TAGOKAZON IS NOT NULL AND (DELETING OR OLD.TAGOKAZON IS DISTINCT FROM NEW.TAGOKAZON)) THEN
  BEGIN
    INSERT INTO HTORZS_VALTOZAS (SORSZAM, TAGOKAZON) VALUES (GEN_ID(GEN_HTORZS_VALTOZAS, 1), OLD.TAGOKAZON);
    NOTED = 1;
  END
  -- A line of no member is in no list, but the count still tells of the change.
  IF (NOTED = 0) THEN
    N = GEN_ID(GEN_HTORZS_VALTOZAS, 1);
END^
SET TERM ; ^
COMMIT;
