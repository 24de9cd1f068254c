-- Saved queries (the query program and the front desk's quick queries) run in their own
-- attachment as the user KLUB_LEKERDEZO in the role KLUB_LEKERDEZES. The role may read
-- the club's data and nothing else: no generator (gen_id and next value for would move
-- the keys), no procedure, no writing, and not the tables holding secrets: the operators'
-- code hashes (ALK), the mail and backup passwords (IBINI) and the buildings' database
-- passwords (EPULET).
-- This file comes last, so every table made before it is granted.

CREATE ROLE KLUB_LEKERDEZES;
-- The grants below name the role: it must exist first.
COMMIT;

SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE VARIABLE NAME VARCHAR(63);
BEGIN
  FOR SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS
      WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0
        AND TRIM(RDB$RELATION_NAME) NOT IN ('ALK', 'IBINI', 'EPULET')
      INTO :NAME DO
    EXECUTE STATEMENT 'GRANT SELECT ON "' || NAME || '" TO ROLE KLUB_LEKERDEZES';
END^
SET TERM ; ^

GRANT KLUB_LEKERDEZES TO USER KLUB_LEKERDEZO;
