-- guard: SELECT 1 FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_NAME = 'UQ_ASTAT_ALKAZON_NAP'
-- The columns, keys, indexes and generators that came once with these stored procedures;
-- the procedures themselves are defined in objects/.
-- Stored procedures of the system row, the workstations, the operators, their
-- shifts and the rights catalogue. Executable procedures return their outputs
-- in one row; BESZURVA, MODOSITVA and TOROLVE are 'T' or 'F'.

-- The mail and FTP passwords are stored sealed (nonce, tag and base64 take room).
ALTER TABLE IBINI ALTER SMTPPASSWORD TYPE VARCHAR(300);
ALTER TABLE IBINI ALTER BACKUPPASSWORD TYPE VARCHAR(300);

-- One shift row per operator and day, also when two desks log the operator in at once.
ALTER TABLE ASTAT ADD CONSTRAINT UQ_ASTAT_ALKAZON_NAP UNIQUE (ALKAZON, BELEPDATUM);
