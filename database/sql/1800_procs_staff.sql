-- guard: SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_ALKMEGJELENIT_CSOP'
-- The columns, keys, indexes and generators that came once with these stored procedures;
-- the procedures themselves are defined in objects/.
-- Stored procedures of the staff program: financial years and their day-by-day
-- calendar, the operators' schedules and working-time figures, wages with their
-- payroll items, employment periods, allowed programs, the staff lookup lists and
-- the saved rights templates of the operator groups.
--
-- Weekdays are the keys of NAPOK: 1 Sunday, 2 Monday ... 7 Saturday. Day kinds
-- (NAPTIPUS): 1 work, 2 rest, 3 paid vacation, 4 unpaid leave, 5 sickness; every
-- kind other than 1 and 2 is an absence.

-- One year per name, one calendar day per date, one schedule day per operator and
-- date, one wage row per operator and month, also when two desks make them at once.
CREATE UNIQUE INDEX UX_EVEK_MEGNEV ON EVEK (MEGNEV);
CREATE UNIQUE INDEX UX_EVESNAPTAR_NAP ON EVESNAPTAR (EVEKAZON, HONAPOKAZON, HANYADIKA);
CREATE UNIQUE INDEX UX_ALKBEOSZTAS_NAP ON ALKBEOSZTAS (ALKAZON, EVEKAZON, HONAPOKAZON, HANYADIKA);
CREATE UNIQUE INDEX UX_ALKBER_HONAP ON ALKBER (ALKAZON, EVEKAZON, HONAPOKAZON);
CREATE INDEX IX_ALKMEGJELENIT_CSOP ON ALKMEGJELENIT (ALKCSOPAZON, EVEKAZON, HONAPOKAZON);
