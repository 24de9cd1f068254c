-- guard: SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_TANFOLYAM_EGYS_CSOP_MEGNEV'
-- The sign-up window lists one course group of the unit by name and date: this index gives
-- those courses in that order at once instead of walking every course of the club by name.
-- Made only when missing: 2690 widens it by the active flag, and this script run again must
-- not narrow it back.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_TANFOLYAM_EGYS_CSOP_MEGNEV')) THEN
    EXECUTE PROCEDURE INDEX_BEALLITAS('IX_TANFOLYAM_EGYS_CSOP_MEGNEV', 'TANFOLYAM',
                                      'EGYSEGAZON, TANFOLYAMCSOPAZON, MEGNEV, DATUM', 'F');
END^
SET TERM ; ^
