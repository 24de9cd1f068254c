-- guard: SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'HTORZS_VALTOZAS'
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
