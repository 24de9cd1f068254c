#pragma once
// The wage rows of the chosen operator and year, and the payroll page's employee list
// of the chosen group and month.
namespace db {
class DataModule;
}

namespace zovoza {

// Alkber: the chosen operator's wage rows of the chosen year by month (rows whose
// working-time type exists), on the chosen month's row.
void LoadWageRows(db::DataModule& dm);
// Alkber on the chosen month's row; false when the month has none.
bool LocateWageMonth(db::DataModule& dm);
// The employees of the chosen group employed in the chosen month (AKTIVM set for the
// month first), on the chosen operator (0: none) when he is among them.
void ReloadPayrollEmployees(db::DataModule& dm, int chosenOperator);

}  // namespace zovoza
