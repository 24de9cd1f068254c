-- What the pass check-in needs beside the member, pass, cash and booking procedures:
-- the printed entry-ticket numbers.

-- Entry-ticket numbers come from a generator that is raised to the highest printed number
-- first, so two desks entering at the same moment never take the same number. The
-- descending indexes give the highest number at once, also over the archive.
CREATE SEQUENCE GEN_BSTAT_BELEPOJEGY;
CREATE DESCENDING INDEX IX_BSTAT_BELEPOJEGY_D ON BSTAT COMPUTED BY (IIF(BELEPESIVNK = 'T', EAN2, NULL));
CREATE DESCENDING INDEX IX_BSTATTOROL_BELEPOJEGY_D ON BSTATTOROL COMPUTED BY (IIF(BELEPESIVNK = 'T', EAN2, NULL));

-- Codes are compared without regard to letter case, through these.
CREATE INDEX IX_TAGOK_EAN_U ON TAGOK COMPUTED BY (UPPER(EAN));
CREATE INDEX IX_TAGOK_DIAKIGSZAM_U ON TAGOK COMPUTED BY (UPPER(DIAKIGSZAM));
CREATE INDEX IX_TAGOKEANOK_EAN_U ON TAGOKEANOK COMPUTED BY (UPPER(EAN));

SET TERM ^ ;

-- The next entry-ticket number: at least one more than the highest printed one of the
-- entries and of their archive, ten digits with leading zeros ("0000000001" for the
-- first). The generator hands each call its own number, committed or not; an entry that
-- is not written leaves its number unused.
CREATE OR ALTER PROCEDURE PROC_BSTAT_BELEPOJEGY_KOV
RETURNS (EAN2 VARCHAR(14))
AS
  DECLARE A VARCHAR(14);
  DECLARE B VARCHAR(14);
  DECLARE N BIGINT;
  DECLARE G BIGINT;
BEGIN
  SELECT FIRST 1 IIF(BELEPESIVNK = 'T', EAN2, NULL) FROM BSTAT
    ORDER BY IIF(BELEPESIVNK = 'T', EAN2, NULL) DESC NULLS LAST INTO :A;
  SELECT FIRST 1 IIF(BELEPESIVNK = 'T', EAN2, NULL) FROM BSTATTOROL
    ORDER BY IIF(BELEPESIVNK = 'T', EAN2, NULL) DESC NULLS LAST INTO :B;
  N = MAXVALUE(COALESCE(CAST(TRIM(:A) AS BIGINT), 0), COALESCE(CAST(TRIM(:B) AS BIGINT), 0)) + 1;
  G = GEN_ID(GEN_BSTAT_BELEPOJEGY, 0);
  -- Raising and taking are one step, so a desk racing here still gets a number of its own.
  G = GEN_ID(GEN_BSTAT_BELEPOJEGY, IIF(G < N, N - G, 1));
  EAN2 = LPAD(G, 10, '0');
  SUSPEND;
END^

SET TERM ; ^
