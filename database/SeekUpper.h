#pragma once
// The type-ahead look-up that ignores letter case wholly: the upper-cased seek column
// starting with :SEEK_TEXT (given upper-cased), through the index on upper(column). The
// lists try the usual capitalisations through their name index first (SeekPrefixStatement)
// and this only when none of them finds a row ("mcd" for "McDonald"). The few rows it finds
// are sorted, not read along the list's own index, which would walk the whole list past the
// rows of other beginnings.
#include "database/SeekSql.h"

namespace db {

QString SeekUpperPrefixStatement(const SelectClauses& s, const SeekColumns& c, int limit);

}  // namespace db
