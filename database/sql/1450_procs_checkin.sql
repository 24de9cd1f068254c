-- guard: SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_TAGOKEANOK_EAN_U'
-- The columns, keys, indexes and generators that came once with these stored procedures;
-- the procedures themselves are defined in objects/.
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
