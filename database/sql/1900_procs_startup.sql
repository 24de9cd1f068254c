-- Stored procedures the front desk's start-up and exit run: the freeze of a day's
-- timetables. The entry, pass, product-ledger and receipt archives live with their
-- tables' procedures.

-- Every start opens the member list in name order; with the names indexed the first
-- rows come at once instead of after a sort of the whole membership.
CREATE INDEX IX_TAGOK_NEV ON TAGOK (NEV);

-- A day's frozen timetable has one row per room (pool) and slot, whoever freezes it.
CREATE UNIQUE INDEX UX_ORARENDZAR_NAP ON ORARENDZAR (TEREMAZON, ERVDATUM, SORSZAM);
CREATE UNIQUE INDEX UX_UORARENDZAR_NAP ON UORARENDZAR (MEDENCEAZON, ERVDATUM, SORSZAM);

SET TERM ^ ;

-- Freezes the weekly room and pool timetables of weekday NAPOKAZON (1 Sunday ..
-- 7 Saturday) for the date ERVDATUM. Every start of the server workstation and
-- every exit of a front desk calls it for today, so a slot already frozen for that
-- date keeps its row (and any change made to it for that day); a workstation
-- freezing the same slot at the same moment leaves it to the other.
CREATE PROCEDURE PROC_ORARENDZAR_BESZURAS (
  NAPOKAZON INTEGER,
  ERVDATUM  DATE,
  ALKAZON   INTEGER)
AS
  DECLARE K INTEGER;
BEGIN
  FOR SELECT AZON FROM ORAREND O
       WHERE O.NAPOKAZON = :NAPOKAZON
         AND NOT EXISTS (SELECT 1 FROM ORARENDZAR Z
                          WHERE Z.TEREMAZON = O.TEREMAZON AND Z.ERVDATUM = :ERVDATUM
                            AND Z.SORSZAM = O.SORSZAM)
       ORDER BY O.TEREMAZON, O.SORSZAM, O.AZON
      INTO :K DO
  BEGIN
    INSERT INTO ORARENDZAR (
        AZON, OKTATOKAZON, EDZESTIPUSAZON, MEGJEGY, TEREMAZON, NAPOKAZON, AKTIV, SORSZAM, ERVDATUM,
        TOL, IG, ALKAZON, DATUM)
      SELECT GEN_ID(GEN_ORARENDZAR_AZON, 1), OKTATOKAZON, EDZESTIPUSAZON, MEGJEGY, TEREMAZON, NAPOKAZON,
             AKTIV, SORSZAM, :ERVDATUM, TOL, IG, :ALKAZON, CURRENT_TIMESTAMP
        FROM ORAREND WHERE AZON = :K;
    WHEN GDSCODE lock_conflict, GDSCODE update_conflict, GDSCODE deadlock, GDSCODE unique_key_violation,
         GDSCODE no_dup DO
    BEGIN
    END
  END

  FOR SELECT AZON FROM UORAREND U
       WHERE U.NAPOKAZON = :NAPOKAZON
         AND NOT EXISTS (SELECT 1 FROM UORARENDZAR Z
                          WHERE Z.MEDENCEAZON = U.MEDENCEAZON AND Z.ERVDATUM = :ERVDATUM
                            AND Z.SORSZAM = U.SORSZAM)
       ORDER BY U.MEDENCEAZON, U.SORSZAM, U.AZON
      INTO :K DO
  BEGIN
    INSERT INTO UORARENDZAR (
        AZON, OKTATOKAZON, EDZESTIPUSAZON, MEGJEGY, MEDENCEAZON, NAPOKAZON, AKTIV, SORSZAM, ERVDATUM,
        TOL, IG, ALKAZON, DATUM)
      SELECT GEN_ID(GEN_UORARENDZAR_AZON, 1), OKTATOKAZON, EDZESTIPUSAZON, MEGJEGY, MEDENCEAZON, NAPOKAZON,
             AKTIV, SORSZAM, :ERVDATUM, TOL, IG, :ALKAZON, CURRENT_TIMESTAMP
        FROM UORAREND WHERE AZON = :K;
    WHEN GDSCODE lock_conflict, GDSCODE update_conflict, GDSCODE deadlock, GDSCODE unique_key_violation,
         GDSCODE no_dup DO
    BEGIN
    END
  END
END^

SET TERM ; ^
