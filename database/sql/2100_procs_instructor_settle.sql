-- Settling an instructor's waiting pay.

SET TERM ^ ;

-- Every waiting item of the instructor becomes a cash-ledger pay-out and is marked paid,
-- all in this one call or none. The instructor's row is locked first: a second desk
-- settling at the same moment is refused, and one settling afterwards finds nothing
-- left waiting, so the pay goes out once. MOST is the settlement time the desk stamps.
CREATE PROCEDURE PROC_OKTATOKKIFIZ_RENDEZES (
  OKTATOKAZON INTEGER,
  EGYSEGAZON  INTEGER,
  MOST        TIMESTAMP,
  ALKAZON     INTEGER)
RETURNS (DARAB INTEGER)
AS
  DECLARE TETEL INTEGER;
  DECLARE OSSZEG NUMERIC(18,4);
  DECLARE FIZMOD INTEGER;
  DECLARE NAP DATE;
  DECLARE NEV VARCHAR(30);
  DECLARE SOR INTEGER;
BEGIN
  DARAB = 0;
  BEGIN
    UPDATE OKTATOK SET AZON = AZON WHERE AZON = :OKTATOKAZON;
    WHEN GDSCODE lock_conflict, GDSCODE update_conflict, GDSCODE deadlock DO
      EXCEPTION E_OKTATOKKIFIZ_MASIK_GEP;
  END
  NEV = (SELECT NEV FROM OKTATOK WHERE AZON = :OKTATOKAZON);
  FOR SELECT AZON, OSSZEG, FIZMODAZON, ORADATUM FROM OKTATOKKIFIZ
       WHERE OKTATOKAZON = :OKTATOKAZON AND KIFIZETVE = 'F'
       ORDER BY ORADATUM, AZON
      INTO :TETEL, :OSSZEG, :FIZMOD, :NAP DO
  BEGIN
    EXECUTE PROCEDURE PROC_TTORZS_BESZURAS(NULL, :OKTATOKAZON, :NEV, 'Bér rendezés!', -COALESCE(:OSSZEG, 0), :FIZMOD,
                                           NULL, 2, NULL, NULL, :NAP, :NAP, :TETEL, NULL, :EGYSEGAZON, NULL, :ALKAZON)
      RETURNING_VALUES :SOR;
    UPDATE OKTATOKKIFIZ SET KIFIZETVE = 'T', ALKAZON = :ALKAZON, DATUM = COALESCE(:MOST, CURRENT_TIMESTAMP)
     WHERE AZON = :TETEL;
    DARAB = DARAB + 1;
  END
END^

SET TERM ; ^
