-- guard: SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'NAPIJEGYZAR'
-- Desks selling a day ticket of one number meet on that number's row (SOR: a hash of the number
-- modulo 1000; PROC_BTORZS_BESZURAS) and sell it one after the other, instead of meeting in the
-- unique index of the numbers, where eight busy desks at times kept one number twice or lost a
-- sale. ALKAZON: the operator who sold a number of the row last.
-- May be run again on a database that has it.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'NAPIJEGYZAR')) THEN
    EXECUTE STATEMENT 'CREATE TABLE NAPIJEGYZAR (SOR INTEGER NOT NULL, ALKAZON INTEGER,
                       CONSTRAINT PK_NAPIJEGYZAR PRIMARY KEY (SOR))';
END^
SET TERM ; ^
COMMIT;
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE SOR INTEGER = 0;
BEGIN
  WHILE (SOR < 1000) DO
  BEGIN
    UPDATE OR INSERT INTO NAPIJEGYZAR (SOR) VALUES (:SOR) MATCHING (SOR);
    SOR = SOR + 1;
  END
END^
SET TERM ; ^
COMMIT;
