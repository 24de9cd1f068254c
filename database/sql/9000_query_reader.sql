-- guard: SELECT 1 FROM RDB$ROLES WHERE RDB$ROLE_NAME = 'KLUB_LEKERDEZES'
-- The role saved queries run in (the query program and the front desk's quick queries, as the
-- user KLUB_LEKERDEZO); what it may read is granted by objects/0950_reader_grants.sql.
CREATE ROLE KLUB_LEKERDEZES;
COMMIT;
