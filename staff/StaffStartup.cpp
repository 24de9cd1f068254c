/*
 * Puts the data module into the state the staff program starts from and words the main window's
 * texts. The chosen operator, year and month are kept as the current rows of shared datasets, so
 * later steps read what earlier ones located. SelectYearOf and SelectMonthOf place the rows from
 * which the two ChosenMonth functions compute dates, and those dates become the parameters of the
 * payroll list. An operator who may not work here ends the sequence with an exception instead of a
 * return value.
 */
#include "staff/StaffStartup.h"

#include "database/DataModule.h"
#include "database/DbError.h"
#include "database/OpenedDataset.h"
#include "staff/StaffLists.h"

namespace zovoza::startup {

StaffOperatorRefused::StaffOperatorRefused(int key) : std::runtime_error("operator refused"), key_(key) {}

QString StaffOperatorRefused::message() const {
    return QStringLiteral("A(z) %1 azonosítójú kezelő nem található, vagy nem léphet be a programba!").arg(key_);
}

QString ServerNotFoundMessage() { return QStringLiteral("Adatbázis szervert nem találom!"); }

QString DatabaseDisplayName(const QString& database) {
    // Either separator may occur, so the later of the two counts. With neither, the result is -1
    // and mid(0) keeps the whole text: "host:KLUB.FDB" then loses "host:" below and gives "KLUB".
    const qsizetype slash = std::max(database.lastIndexOf(QLatin1Char('\\')), database.lastIndexOf(QLatin1Char('/')));
    QString name = database.mid(slash + 1);
    // "host:FILE.FDB" without a folder
    if (slash < 0 && name.contains(QLatin1Char(':'))) name = name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
    const qsizetype point = name.indexOf(QLatin1Char('.'));
    return point < 0 ? name : name.left(point);
}

QString LoadWorkstationAndOperator(db::DataModule& dm, StaffLists& lists, int workstation, int operatorKey) {
    opened(dm, QStringLiteral("Elado"));
    OpenedList(lists.workstationRow()).locate(QStringLiteral("AZON"), workstation);
    // Checked on the row itself: the list also holds operators who may not log in, and
    // a key it lacks names no one whose rights could apply.
    db::Query check(dm.connection(), QStringLiteral("LoadWorkstationAndOperator"));
    check.clearSql();
    check.addLine(QStringLiteral("select count(*) from ALK"));
    check.addLine(QStringLiteral("where Azon=:Operator and Azon>1 and Aktiv='T' and Belephet='T'"));
    check.setParam(QStringLiteral("Operator"), operatorKey);
    check.open();
    const bool allowed = check.field(0).toInt() == 1;
    check.close();
    OpenedList(lists.operators());
    // The tests run from left to right, so the operator list is asked to choose only a key that
    // the query has already allowed.
    if (!allowed || operatorKey <= 1 || !lists.chooseOperator(operatorKey)) throw StaffOperatorRefused(operatorKey);
    return lists.operators().field(QStringLiteral("NEV")).toString();
}

void OpenStaffLists(db::DataModule& dm) {
    for (const char* name : {"Alkcsop", "Alkcsoptagsag", "Alkmnyp", "Alkgyermek", "Alkvegzettseg", "Alkszabadnap",
                             "Alkprg", "Evek", "Honapok", "Naptipus", "Evesnaptar", "Regceg", "Rendszer"})
        opened(dm, QString::fromLatin1(name));
}

QString MainWindowCaption(db::DataModule& dm, const QString& fileVersion) {
    db::Dataset& regceg = opened(dm, QStringLiteral("Regceg"));
    return QStringLiteral("Kezelőt módosít (") + regceg.field(QStringLiteral("DBSVER")).toString() +
           QStringLiteral(").") + fileVersion + QStringLiteral(" v.");
}

bool SelectYearOf(db::DataModule& dm, const QDate& today) {
    db::Dataset& evek = opened(dm, QStringLiteral("Evek"));
    // MEGNEV holds the year as text, so the number is turned into a string before the search.
    return evek.locate(QStringLiteral("MEGNEV"), QString::number(today.year()));
}

QString YearMissingMessage(const QDate& today) {
    return QString::number(today.year()) + QStringLiteral(". év még nem lett létrehozva (Beállítások-->Új év)! ");
}

void SelectMonthOf(db::DataModule& dm, const QDate& today) {
    // The month rows are keyed by calendar number, 1 for January; ChosenMonthFirstDay relies on
    // the same numbering when it builds its date.
    opened(dm, QStringLiteral("Honapok")).locate(QStringLiteral("AZON"), today.month());
    db::Dataset& layout = opened(dm, QStringLiteral("Alkmegjelenit"));
    layout.locate(QStringLiteral("HONAPOKAZON"), today.month());
}

QDate ChosenMonthFirstDay(db::DataModule& dm) {
    db::Dataset& evek = dm.dataset(QStringLiteral("Evek"));
    db::Dataset& honapok = dm.dataset(QStringLiteral("Honapok"));
    // Nothing is opened here: a closed list or one without a current row (record number 0) gives a
    // null date, which callers test with isValid().
    if (!evek.isOpen() || evek.recNo() == 0 || !honapok.isOpen() || honapok.recNo() == 0) return {};
    bool ok = false;
    const int year = evek.field(QStringLiteral("MEGNEV")).toString().trimmed().toInt(&ok);
    if (!ok) return {};
    return QDate(year, honapok.field(QStringLiteral("AZON")).toInt(), 1);
}

QDate ChosenMonthLastDay(db::DataModule& dm) {
    const QDate first = ChosenMonthFirstDay(dm);
    // Going through the next month's first day gets the length right in every month: 1 February
    // 2024 becomes 1 March, then 29 February.
    return first.isValid() ? first.addMonths(1).addDays(-1) : QDate();
}

void OpenPayrollEmployees(db::DataModule& dm) {
    db::Dataset& employees = dm.dataset(QStringLiteral("AlkbeoA9"));
    employees.close();
    // Employed in the group on some day of the month: began by its last day and left on
    // its first day or later.
    employees.setParam(QStringLiteral("Datumtol"), ChosenMonthLastDay(dm));
    // The bounds are crossed on purpose: for March, Datumtol receives 31 March and Datumig 1
    // March.
    employees.setParam(QStringLiteral("Datumig"), ChosenMonthFirstDay(dm));
    employees.open();
    employees.fetchAll();
}

void LoadRightsLists(db::DataModule& dm, int loggedInOperator) {
    db::Dataset& jogok = dm.dataset(QStringLiteral("Jogok"));
    jogok.close();
    // The catalogue is detached from its master and its SQL replaced while closed, so that it
    // lists all rights and not just those of one master row.
    jogok.setMaster(nullptr);
    jogok.setSql(QStringLiteral("select * from JOGOK"));
    jogok.open();
    db::Dataset& own = dm.dataset(QStringLiteral("AlkjogQuery1"));
    own.close();
    own.setParam(QStringLiteral("zovoza"), loggedInOperator);
    own.open();
}

}  // namespace zovoza::startup
