#pragma once
// The datasets behind the front desk's session, by what they hold: the operators (ALK), the
// workstations' settings rows (IBINI), the till days (ASTAT) and the business units (EGYSEG).
// Their current rows are the session's: only the session and the program's wiring move them.
// A window reads the Session, its WorkstationSettings and its TillDay instead; a data class
// that lists or writes these tables reaches them here, never by a name of its own.
#include <QString>

namespace db {

class DataModule;
class Dataset;

enum class SessionTable { Operators, Workstations, TillDays, Units };

// The data module's name of the table's dataset ("Alk", "Ibini", "Astat", "Egyseg").
QString sessionTableName(SessionTable table);
// Throws DbError when the program declares no such dataset.
Dataset& sessionTable(DataModule& dm, SessionTable table);
// Null when the program declares no such dataset (the staff and query programs).
Dataset* findSessionTable(DataModule& dm, SessionTable table);

// The same lists by name, for the code that lists, binds or places their rows (the start-up,
// the operator switch, the staff editor, the log-in list): the operators, the business units,
// the workstations' settings rows and the shift rows. Throw DbError like sessionTable.
Dataset& operatorRows(DataModule& dm);
Dataset& unitRows(DataModule& dm);
Dataset& workstationSettingRows(DataModule& dm);
Dataset& shiftRows(DataModule& dm);
// Null when the program declares no such list (the staff and query programs).
Dataset* findUnitRows(DataModule& dm);

}  // namespace db
